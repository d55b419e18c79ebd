/*
 * Turns field definitions into the option strings of the two converters and checks them before a
 * conversion starts. For an import, the fields of each record type are sorted, checked and reduced
 * to two parallel lists; the first record type that has fields sets the shape the later ones must
 * match. For an export, the columns of the dBASE table are mapped one by one to collector fields.
 * Nothing is kept between calls, and what cannot be expressed ends in an ErroColetor with a
 * translated message.
 */
#include "stockcount/coletor/CamposConversor.h"

#include "stockcount/coletor/ComandoConversor.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace korva::coletor {

namespace {

// The converters' options and the items of their lists: %1 a list, a size.
const QString OpcaoCampos = QStringLiteral("/FD:%1");
const QString OpcaoNomes = QStringLiteral("/FN:%1");
const QString TabelaTexto = QStringLiteral("C%1");
const QString TabelaNumero = QStringLiteral("N%1");
const QString ColetorTexto = QStringLiteral("S%1");
const QString ColetorInteiro = QStringLiteral("I");
const QLatin1Char Virgula(',');

// The collector's standard record: code, two quantities, description.
const QString RegistroPadrao = QStringLiteral("C5,N5,N5,C14");

// A dBASE table's limits.
constexpr int LarguraTexto = 254;
constexpr int LarguraNumero = 19;
// One leading character and up to nine more make the ten a dBASE field name may have.
const QRegularExpression NomeDbase(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,9}$"));

// Why a layout's record cannot be converted: %1 the field (or the first record type), %2 its
// format, its size (or the other record type).
const char *const Contexto = "korva::ImportaColetor";
const char *const MsgTipo = QT_TRANSLATE_NOOP("korva::ImportaColetor",
    "O campo %1 do lay-out não é texto (C) nem número (N): o arquivo do coletor não tem outros tipos de campo.");
const char *const MsgDecimais = QT_TRANSLATE_NOOP("korva::ImportaColetor",
    "O campo %1 do lay-out tem decimais (formato %2): o arquivo do coletor tem só números inteiros.");
const char *const MsgTamanho = QT_TRANSLATE_NOOP("korva::ImportaColetor",
    "O campo %1 do lay-out tem tamanho %2: a tabela dBASE do coletor recebe textos de até 254 posições e números "
    "de até 19.");
const char *const MsgNome = QT_TRANSLATE_NOOP("korva::ImportaColetor",
    "O nome do campo %1 do lay-out não serve para a tabela dBASE do coletor: cada campo tem o seu, de até 10 "
    "letras, números ou _, sem começar por número.");
const char *const MsgRegistros = QT_TRANSLATE_NOOP("korva::ImportaColetor",
    "Os tipos de registro %1 e %2 do lay-out têm campos diferentes: o arquivo do coletor tem um só tipo de registro.");
// the export's, for a column of a type its table does not take
const char *const MsgColuna =
    QT_TRANSLATE_NOOP("korva::ExportaColetor", "A coluna %1 é de um tipo que a tabela dBASE não recebe.");

// The messages above are only marked for translation; the lookup happens here, when one is thrown,
// so the context passed must be the one the message was marked with.
QString traduz(const char *contexto, const char *mensagem) { return QCoreApplication::translate(contexto, mensagem); }

// The decimal characters of a number format model: its implied point, its point.
bool temDecimais(const QString &formato)
{
    for (const QChar c : formato)
        if (c == QLatin1Char('.') || c.toUpper() == QLatin1Char('V') || c.toUpper() == QLatin1Char('D'))
            return true;
    return false;
}

// A record type's list and names, its fields in the order of their positions.
struct Lista {
    QStringList itens, nomes;
};

Lista listaDe(QList<importacao::Campo> campos)
{
    // The sort works on the by-value copy and is stable: fields with the same start position keep
    // the order the layout gave them.
    std::stable_sort(campos.begin(), campos.end(), [](const importacao::Campo &a, const importacao::Campo &b) {
        return a.posicaoInicial < b.posicaoInicial;
    });
    Lista lista;
    QSet<QString> vistos;
    for (const importacao::Campo &c : std::as_const(campos)) {
        const bool deTexto = c.tipo == TipoCampo::Texto;
        if (!deTexto && c.tipo != TipoCampo::Numero)
            throw ErroColetor(traduz(Contexto, MsgTipo).arg(c.nome));
        if (!deTexto && temDecimais(c.formato))
            throw ErroColetor(traduz(Contexto, MsgDecimais).arg(c.nome, c.formato.trimmed()));
        // The limit depends on the type: a text of 254 passes and one of 255 is refused, a number
        // stops at 19, and zero or less is refused for both.
        if (c.tamanho < 1 || c.tamanho > (deTexto ? LarguraTexto : LarguraNumero))
            throw ErroColetor(traduz(Contexto, MsgTamanho).arg(c.nome, QString::number(c.tamanho)));
        // Uppercase forms are kept for the comparison, so Codigo after CODIGO counts as a repeated
        // name.
        if (!NomeDbase.match(c.nome).hasMatch() || vistos.contains(c.nome.toUpper()))
            throw ErroColetor(traduz(Contexto, MsgNome).arg(c.nome));
        vistos.insert(c.nome.toUpper());
        lista.itens << (deTexto ? TabelaTexto : TabelaNumero).arg(c.tamanho);
        lista.nomes << c.nome;
    }
    return lista;
}

} // namespace

QStringList OpcoesConvxpf(const QList<RegistroDoLayout> &registros)
{
    const RegistroDoLayout *primeiro = nullptr;
    Lista lista;
    for (const RegistroDoLayout &r : registros) {
        if (r.campos.isEmpty())
            continue;
        // A bad field in a later record type is reported as such, before the shapes are compared.
        const Lista esta = listaDe(r.campos);
        // The first record type with fields becomes the reference. Later ones must have the same
        // types and widths in the same order, while their names may differ in case.
        if (!primeiro) {
            primeiro = &r;
            lista = esta;
        } else if (esta.itens != lista.itens
                   || esta.nomes.join(Virgula).compare(lista.nomes.join(Virgula), Qt::CaseInsensitive) != 0) {
            throw ErroColetor(traduz(Contexto, MsgRegistros).arg(primeiro->nome, r.nome));
        }
    }
    if (!primeiro)
        return {OpcaoCampos.arg(RegistroPadrao)};
    // A text COD of 5 and a number QTD of 4 give /FD:C5,N4 and /FN:COD,QTD.
    return {OpcaoCampos.arg(lista.itens.join(Virgula)), OpcaoNomes.arg(lista.nomes.join(Virgula))};
}

QString OpcaoConvfxp(const QList<platform::DbfTable::Field> &campos)
{
    QStringList itens;
    for (const platform::DbfTable::Field &f : campos) {
        switch (f.type) {
        case platform::DbfTable::Type::Text:
            itens << ColetorTexto.arg(f.width);
            break;
        case platform::DbfTable::Type::Date:   // the converter writes a date as YYYYMMDD
            itens << ColetorTexto.arg(8);
            break;
        case platform::DbfTable::Type::Number:
            // Neither the width nor the decimals of a number reach the option: the collector's
            // integer has one fixed size.
            itens << ColetorInteiro;
            break;
        default:
            throw ErroColetor(traduz("korva::ExportaColetor", MsgColuna).arg(f.name));
        }
    }
    return OpcaoCampos.arg(itens.join(Virgula));
}

} // namespace korva::coletor
