#include "ArquivoColetor.h"

#include "platform/files/NewFile.h"
#include "platform/files/Windows1252.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QTextStream>

#include <cmath>
#include <cstdio>
#include <limits>

namespace conversor {

using platform::DbfTable;

namespace {

// Turns "/FD:C5, n5" into C5 and N5. The prefix is optional, since principal has already removed
// it from the argument it passes on.
QStringList itens(QString definicao)
{
    definicao = definicao.trimmed();
    if (definicao.startsWith(QLatin1String("/FD:"), Qt::CaseInsensitive))
        definicao = definicao.mid(4);
    QStringList out;
    // Empty parts are kept, so "C5,,N5" yields an empty item that the callers refuse as invalid.
    // Only a wholly empty definition is caught here.
    for (const QString &p : definicao.split(QLatin1Char(',')))
        out << p.trimmed().toUpper();
    if (out.size() == 1 && out[0].isEmpty())
        throw ConversaoError(QStringLiteral("Definição de campos vazia"));
    return out;
}

// Reads the number after the item's letter: C14 gives 14. A missing number, zero, trailing
// characters or a value above maximo throws.
int tamanho(const QString &item, int maximo)
{
    bool ok = false;
    const int n = item.mid(1).toInt(&ok);
    if (!ok || n < 1 || n > maximo)
        throw ConversaoError(QStringLiteral("Definição de campo inválida: %1").arg(item));
    return n;
}


QString textoDe(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return {};
    switch (v.metaType().id()) {
    case QMetaType::Double: {
        const double d = v.toDouble();
        // Whole numbers are written without a decimal part, 25.0 as "25". Below 1e15 the value is
        // exact in a double and fits the 64-bit cast; from there on the general form takes over,
        // and 1e15 itself becomes "1e+15".
        if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 1e15)
            return QString::number(qint64(d));
        return QString::number(d, 'g', 15);   // C form, whatever the locale
    }
    case QMetaType::QDate: return v.toDate().toString(QStringLiteral("yyyyMMdd"));
    case QMetaType::QDateTime: return v.toDateTime().date().toString(QStringLiteral("yyyyMMdd"));
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("T") : QStringLiteral("F");
    default: return v.toString();
    }
}

// `escrito`: the value as the table holds it, for the message.
qint32 inteiroDe(const QVariant &v, const QString &escrito)
{
    // A null becomes 0, as does blank text further down, because the binary integer has no way to
    // say "no value".
    if (!v.isValid() || v.isNull())
        return 0;
    double d = 0;
    switch (v.metaType().id()) {
    case QMetaType::Double: case QMetaType::Int: case QMetaType::LongLong: case QMetaType::UInt:
    case QMetaType::ULongLong:
        // A 64-bit integer may lose its last digits in a double, but only at sizes the range check
        // below refuses anyway.
        d = v.toDouble();
        break;
    case QMetaType::Bool:
        return v.toBool() ? 1 : 0;
    case QMetaType::QString: {
        const QString t = v.toString().trimmed();
        if (t.isEmpty())
            return 0;
        bool ok = false;
        // Converting from bytes uses the C form whatever the locale: "1.5" is accepted and "1,5"
        // is refused.
        d = t.toLatin1().toDouble(&ok);
        if (!ok)
            throw ConversaoError(QStringLiteral("o valor \"%1\" não é um número").arg(escrito));
        break;
    }
    default:
        throw ConversaoError(QStringLiteral("o valor \"%1\" não é um número").arg(escrito));
    }
    // Rounds before checking the range, halves away from zero: 2.5 gives 3 and -2.5 gives -3, and
    // 2147483647.4 still fits.
    d = std::round(d);
    // NaN would pass both comparisons, so it is tested for separately; casting a value out of
    // range would be undefined.
    if (!std::isfinite(d) || d < std::numeric_limits<qint32>::min() || d > std::numeric_limits<qint32>::max())
        throw ConversaoError(QStringLiteral("o valor %1 não cabe num inteiro de 32 bits (de %2 a %3)")
                                 .arg(escrito)
                                 .arg(std::numeric_limits<qint32>::min())
                                 .arg(std::numeric_limits<qint32>::max()));
    return qint32(d);
}

} // namespace

QList<CampoBinario> camposBinarios(const QString &definicao)
{
    QList<CampoBinario> out;
    for (const QString &item : itens(definicao)) {
        if (item == QLatin1String("I"))
            out << CampoBinario{CampoBinario::Tipo::Inteiro, 4};
        else if (item.startsWith(QLatin1Char('S')))
            out << CampoBinario{CampoBinario::Tipo::Texto, tamanho(item, 65535)};
        else
            throw ConversaoError(QStringLiteral("Definição de campo inválida: %1").arg(item));
    }
    return out;
}

QList<DbfTable::Field> camposTabela(const QString &definicao, const QStringList &nomes)
{
    static const QStringList padrao = {QStringLiteral("CODIGO"), QStringLiteral("QTDE1"), QStringLiteral("QTDE2"),
                                       QStringLiteral("DESCR")};
    QList<DbfTable::Field> out;
    const QStringList lista = itens(definicao);
    for (int i = 0; i < lista.size(); ++i) {
        const QString &item = lista[i];
        DbfTable::Field f;
        // The name comes from the caller's list, then from the defaults for the first four places,
        // then from the position. Names of "A,,B" give A, QTDE1 and B, and a fifth field without a
        // name is CAMPO5.
        f.name = i < nomes.size() && !nomes[i].trimmed().isEmpty() ? nomes[i].trimmed().toUpper()
               : i < padrao.size()                                 ? padrao[i]
                                                                   : QStringLiteral("CAMPO%1").arg(i + 1);
        if (item.startsWith(QLatin1Char('C'))) {
            f.type = DbfTable::Type::Text;
            f.width = tamanho(item, 254);
        } else if (item.startsWith(QLatin1Char('N'))) {
            f.type = DbfTable::Type::Number;
            f.width = tamanho(item, 19);
        } else {
            throw ConversaoError(QStringLiteral("Definição de campo inválida: %1").arg(item));
        }
        out << f;
    }
    return out;
}

// A number takes 4 bytes in the binary file whatever its width in the table, so C5,N5,N5,C14 makes
// records of 5 + 4 + 4 + 14 = 27 bytes.
CampoBinario binarioDe(const DbfTable::Field &campo)
{
    if (campo.type == DbfTable::Type::Number)
        return {CampoBinario::Tipo::Inteiro, 4};
    return {CampoBinario::Tipo::Texto, campo.width};
}

int tamanhoRegistro(const QList<CampoBinario> &campos)
{
    int n = 0;
    for (const CampoBinario &c : campos)
        n += c.tamanho;
    return n;
}

namespace {

ConversaoError tamanhoInvalido(qint64 bytes, int tamanho)
{
    return ConversaoError(QStringLiteral("Arquivo do coletor com tamanho inválido: %1 bytes não formam registros de %2 bytes")
                              .arg(bytes)
                              .arg(tamanho));
}

} // namespace

// Decodes one record and checks no bounds: the caller must guarantee that tamanhoRegistro(campos)
// bytes can be read at dados.
QVariantList leRegistro(const char *dados, const QList<CampoBinario> &campos)
{
    QVariantList registro;
    registro.reserve(campos.size());
    const char *p = dados;
    for (const CampoBinario &c : campos) {
        if (c.tipo == CampoBinario::Tipo::Inteiro) {
            quint32 v = 0;
            // The lowest byte comes first in the file, so the loop starts from the last: E8 03 00
            // 00 gives 1000. The cast to quint8 keeps a byte above 7F from spreading its sign over
            // the others.
            for (int i = 3; i >= 0; --i)
                v = (v << 8) | quint8(p[i]);
            // Going through qint32 restores the sign, so FF FF FF FF is -1 and not 4294967295.
            registro << QVariant(qint64(qint32(v)));
        } else {
            qsizetype n = c.tamanho;
            // Only padding at the end is dropped, spaces and zero bytes alike; leading spaces
            // stay, and a field of nothing but padding becomes empty text.
            while (n > 0 && (p[n - 1] == ' ' || p[n - 1] == '\0'))
                --n;
            registro << QVariant(platform::cp1252::decode(QByteArrayView(p, n)));
        }
        // Moves on by the full width, not by the trimmed length, or the next field would be read
        // from the wrong place.
        p += c.tamanho;
    }
    return registro;
}

QList<QVariantList> leRegistros(const QByteArray &arquivo, const QList<CampoBinario> &campos)
{
    const int tamanho = tamanhoRegistro(campos);
    // The length is tested first, which also keeps the remainder from dividing by zero. An empty
    // file passes and gives an empty list.
    if (tamanho <= 0 || arquivo.size() % tamanho != 0)
        throw tamanhoInvalido(arquivo.size(), tamanho);
    QList<QVariantList> out;
    out.reserve(arquivo.size() / tamanho);
    for (qsizetype at = 0; at < arquivo.size(); at += tamanho)
        out << leRegistro(arquivo.constData() + at, campos);
    return out;
}

// Returns exactly campo.tamanho bytes. The text in escrito serves only the error messages of an
// integer field; when it is null, the text is made from the value itself.
QByteArray gravaCampo(const QVariant &valor, const CampoBinario &campo, const QString &escrito)
{
    if (campo.tipo == CampoBinario::Tipo::Inteiro) {
        const quint32 v = quint32(inteiroDe(valor, escrito.isNull() ? textoDe(valor) : escrito));
        QByteArray out;
        // Lowest byte first, the order leRegistro reads. Working on the unsigned value keeps the
        // shifts well defined for negative numbers.
        for (int b = 0; b < 4; ++b)
            out += char((v >> (8 * b)) & 0xFF);
        return out;
    }
    // Cut and padded after encoding, so the width counts bytes. In a field of 5, "ABCDEFG" is
    // stored as "ABCDE" without an error, and "AB" gets three spaces.
    return platform::cp1252::encode(textoDe(valor)).left(campo.tamanho).leftJustified(campo.tamanho, ' ');
}

QByteArray gravaRegistro(const QVariantList &valores, const QList<CampoBinario> &campos)
{
    // Values and fields are paired by position, so a different count is refused before anything is
    // encoded.
    if (valores.size() != campos.size())
        throw ConversaoError(QStringLiteral("Registro com %1 valores para %2 campos").arg(valores.size()).arg(campos.size()));
    QByteArray out;
    out.reserve(tamanhoRegistro(campos));
    for (int i = 0; i < campos.size(); ++i)
        out += gravaCampo(valores[i], campos[i]);
    return out;
}

// Streaming: a block of records at a time, so that memory does not grow with the file.
void converteParaTabela(const QString &definicao, const QStringList &nomes, const QString &origem, const QString &destino)
{
    // The definition, the input file and its size are all checked before the table is created, so
    // bad input fails without starting one.
    const QList<DbfTable::Field> campos = camposTabela(definicao, nomes);
    QList<CampoBinario> binarios;
    for (const DbfTable::Field &f : campos)
        binarios << binarioDe(f);
    const int tamanho = tamanhoRegistro(binarios);
    QFile entrada(origem);
    if (!entrada.open(QIODevice::ReadOnly))
        throw ConversaoError(QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(origem, entrada.errorString()));
    if (tamanho <= 0 || entrada.size() % tamanho != 0)
        throw tamanhoInvalido(entrada.size(), tamanho);
    // the table is written beside its name, and put in place only when complete (DbfTable)
    try {
        DbfTable tabela = DbfTable::create(destino, campos);
        constexpr qint64 PorBloco = 4096;
        qint64 registro = 0;
        for (;;) {
            // Whole records are asked for, 4096 at a time, so none is split between two blocks;
            // with 27-byte records a block is 110592 bytes.
            const QByteArray bloco = entrada.read(PorBloco * tamanho);
            // An empty block means either the end of the file or a read error; the check after the
            // loop tells them apart.
            if (bloco.isEmpty())
                break;
            if (bloco.size() % tamanho != 0)   // the file changed while being read
                throw tamanhoInvalido(entrada.size(), tamanho);
            for (qsizetype at = 0; at < bloco.size(); at += tamanho) {
                ++registro;
                try {
                    tabela.append(leRegistro(bloco.constData() + at, binarios));
                } catch (const platform::DbfError &e) {
                    // Adds the record's number, counted from 1, which the table's own error does
                    // not get from here.
                    throw ConversaoError(QStringLiteral("Registro %1 do arquivo %2: %3")
                                             .arg(registro)
                                             .arg(origem, e.message()));
                }
            }
        }
        if (entrada.error() != QFileDevice::NoError)
            throw ConversaoError(QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(origem, entrada.errorString()));
        // Reached only when every block was read and appended. It stays inside the try so that a
        // failure to complete the table is reported like the others.
        tabela.close();
    } catch (const platform::DbfError &e) {
        throw ConversaoError(e.message());
    }
}

void converteParaBinario(const QString &definicao, const QString &origem, const QString &destino)
{
    const QList<CampoBinario> campos = camposBinarios(definicao);
    QByteArray saida;
    try {
        DbfTable tabela = DbfTable::open(origem);
        if (tabela.fields().size() != campos.size())
            throw ConversaoError(QStringLiteral("A tabela %1 tem %2 campos e a definição %3 tem %4")
                                     .arg(origem).arg(tabela.fields().size()).arg(definicao).arg(campos.size()));
        const int n = tabela.recordCount();
        // Room for every record, deleted ones included, so this may be more than is used.
        saida.reserve(qsizetype(n) * tamanhoRegistro(campos));
        for (int r = 0; r < n; ++r) {
            // Deleted records are left out of the file, but the numbers in error messages still
            // count them.
            if (tabela.isDeleted(r))
                continue;
            for (int f = 0; f < campos.size(); ++f) {
                try {
                    // The table's own text goes along so that an error shows the value as it
                    // stands there.
                    saida += gravaCampo(tabela.value(r, f), campos[f], tabela.text(r, f));
                } catch (const ConversaoError &e) {
                    throw ConversaoError(QStringLiteral("Registro %1 da tabela %2, campo %3: %4")
                                             .arg(r + 1)
                                             .arg(origem, tabela.fields()[f].name, e.message()));
                }
            }
        }
    } catch (const platform::DbfError &e) {
        throw ConversaoError(e.message());
    }
    // written beside its name, and put in place only when complete
    platform::NewFile arquivo(destino);
    // The steps run in this order and stop at the first failure, so a short write is never
    // committed. The message prefers the file object's error and falls back on the device's.
    if (!arquivo.open() || arquivo.device().write(saida) != saida.size() || !arquivo.commit())
        throw ConversaoError(QStringLiteral("Não foi possível gravar o arquivo %1: %2")
                                 .arg(destino, arquivo.errorString().isEmpty() ? arquivo.device().errorString()
                                                                               : arquivo.errorString()));
}

// Returns 0 on success, 1 when the conversion fails and 2 for wrong usage. The arguments must not
// include the program's name, as it would be counted among the two files.
int principal(const QStringList &argumentos, bool paraTabela)
{
    const QString programa = paraTabela ? QStringLiteral("CONVXPF") : QStringLiteral("CONVFXP");
    QTextStream err(stderr);
    QString definicao;
    QStringList nomes, arquivos;
    for (const QString &a : argumentos) {
        if (a.startsWith(QLatin1String("/FD:"), Qt::CaseInsensitive))
            definicao = a.mid(4);
        else if (paraTabela && a.startsWith(QLatin1String("/FN:"), Qt::CaseInsensitive))
            nomes = a.mid(4).split(QLatin1Char(','));
        else
            arquivos << a;
    }
    if (definicao.isEmpty() || arquivos.size() != 2) {
        if (paraTabela)
            err << "uso: CONVXPF /FD:C5,N5,N5,C14 [/FN:CODIGO,QTDE1,QTDE2,DESCR] <arquivo do coletor> <tabela.DBF>\n";
        else
            err << "uso: CONVFXP /FD:S5,I,I,S14 <tabela.DBF> <arquivo do coletor>\n";
        return 2;
    }
    try {
        // In both directions the first file is the source and the second the destination.
        if (paraTabela)
            converteParaTabela(definicao, nomes, arquivos[0], arquivos[1]);
        else
            converteParaBinario(definicao, arquivos[0], arquivos[1]);
    } catch (const std::exception &e) {
        err << programa << ": " << QString::fromUtf8(e.what()) << "\n";
        return 1;
    }
    return 0;
}

} // namespace conversor
