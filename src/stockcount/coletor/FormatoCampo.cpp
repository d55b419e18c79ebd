/*
 * Checks the text of a file field against its layout's format without converting it: an accepted
 * text comes back as text, a refused one with its reason. The constructor parses the format once,
 * into digit and group positions for a number or a list of elements for a date, and the const
 * reading methods work from these. An unsupported format is recorded in m_naoSuportado, not
 * thrown, and le does not look at it, so a caller has to test naoSuportado() before reading
 * fields.
 */
#include "stockcount/coletor/FormatoCampo.h"

#include "platform/files/Windows1252.h"

#include <QCoreApplication>
#include <QDate>

namespace korva::importacao {

namespace {

// ASCII digits only: QChar::isDigit would also accept digits of other scripts.
bool digito(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
bool sinal(QChar c) { return c == QLatin1Char('+') || c == QLatin1Char('-'); }

// A complete UTF-8 sequence of `n` bytes at `p`: lead byte, continuation bytes, and no
// overlong or surrogate form.
int sequenciaUtf8(const unsigned char *p, qsizetype resto)
{
    const unsigned char b = p[0];
    int n = 0;
    unsigned char minimo = 0x80, maximo = 0xBF;   // the second byte's range
    // C0 and C1 are left out because they could begin only overlong forms; lead bytes above F4
    // would pass U+10FFFF.
    if (b >= 0xC2 && b <= 0xDF)
        n = 2;
    else if (b >= 0xE0 && b <= 0xEF) {
        n = 3;
        // After E0, a second byte below A0 would encode a value under U+0800, which fits in two
        // bytes; after ED, one above 9F would be a surrogate.
        if (b == 0xE0)
            minimo = 0xA0;
        if (b == 0xED)
            maximo = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        n = 4;
        // The same limits for four bytes: F0 needs 90 or more to reach U+10000, and F4 at most 8F
        // to stay within U+10FFFF.
        if (b == 0xF0)
            minimo = 0x90;
        if (b == 0xF4)
            maximo = 0x8F;
    } else
        return 0;
    // The length is tested first, so p[1] is not read past the end; a sequence cut off by the end
    // of the text does not count.
    if (resto < n || p[1] < minimo || p[1] > maximo)
        return 0;
    for (int i = 2; i < n; ++i)
        if (p[i] < 0x80 || p[i] > 0xBF)
            return 0;
    return n;
}

} // namespace

bool PareceUtf8(const QString &texto)
{
    // Encoding again gives back the bytes of the file. A UTF-8 "ç" (C3 A7) arrives as two
    // characters that encode to C3 A7 and match; a Windows-1252 "ção" is E7 E3 6F, and E3 is no
    // continuation byte, so it does not.
    const QByteArray bytes = platform::cp1252::encode(texto);
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData());
    for (qsizetype i = 0; i < bytes.size(); ++i)
        if (p[i] >= 0x80 && sequenciaUtf8(p + i, bytes.size() - i) > 0)
            return true;
    return false;
}

// Text fields and fields of no type keep the parsed members at their defaults and count as
// supported whatever their format.
FormatoCampo::FormatoCampo(QString nome, std::optional<coletor::TipoCampo> tipo, QString formato)
    : m_nome(std::move(nome)), m_tipo(tipo), m_formato(std::move(formato))
{
    const QString naoSuportado =
        QCoreApplication::translate("korva::ImportaColetor", "O formato \"%1\" do campo %2 não é suportado na importação.")
            .arg(m_formato, m_nome);
    if (m_tipo == coletor::TipoCampo::Numero) {
        QString f = m_formato.trimmed().toUpper();
        if (f.startsWith(QLatin1String("FM")))
            f.remove(0, 2);
        // One sign mark is taken off; a second one, as in S999S, stays in the model and makes it
        // unsupported below.
        if (f.startsWith(QLatin1Char('S'))) {
            m_sinal = Sinal::Inicial;
            f.remove(0, 1);
        } else if (f.endsWith(QLatin1String("MI"))) {
            m_sinal = Sinal::MenosFinal;
            f.chop(2);
        } else if (f.endsWith(QLatin1Char('S'))) {
            m_sinal = Sinal::Final;
            f.chop(1);
        }
        // "9,999.99" gives m_inteiros "dgddd" and two decimals; "9999999V99" gives seven "d" and
        // two implied digits, with m_ponto false.
        bool decimal = false, implicito = false, ok = true;
        for (const QChar c : std::as_const(f)) {
            if (c == QLatin1Char('9') || c == QLatin1Char('0')) {
                if (implicito)
                    ++m_implicitos;
                else if (decimal)
                    ++m_decimais;
                else
                    m_inteiros += QLatin1Char('d');
            } else if (c == QLatin1Char('.') || c == QLatin1Char('D') || c == QLatin1Char('V')) {
                ok = ok && !decimal && !implicito;
                (c == QLatin1Char('V') ? implicito : decimal) = true;
            } else if (c == QLatin1Char(',') || c == QLatin1Char('G')) {
                // A group separator may neither open the model nor follow the decimal mark.
                ok = ok && !decimal && !implicito && !m_inteiros.isEmpty();
                m_inteiros += QLatin1Char('g');
            } else {
                ok = false;
            }
        }
        m_ponto = decimal;
        if (!ok || m_inteiros.count(QLatin1Char('d')) + m_decimais + m_implicitos == 0)
            m_naoSuportado = naoSuportado;
    } else if (m_tipo == coletor::TipoCampo::Data) {
        const QString f = m_formato.trimmed();
        // The first matching name wins, so YYYY has to stand before YY, or a four-digit year would
        // be parsed as two short ones.
        static const QList<std::pair<QLatin1StringView, Elemento::Tipo>> nomes = {
            {QLatin1StringView("YYYY"), Elemento::Tipo::Ano4}, {QLatin1StringView("HH24"), Elemento::Tipo::Hora},
            {QLatin1StringView("YY"), Elemento::Tipo::Ano2},   {QLatin1StringView("MM"), Elemento::Tipo::Mes},
            {QLatin1StringView("DD"), Elemento::Tipo::Dia},    {QLatin1StringView("MI"), Elemento::Tipo::Minuto},
            {QLatin1StringView("SS"), Elemento::Tipo::Segundo},
        };
        bool ok = true, algum = false;
        for (qsizetype i = 0; ok && i < f.size();) {
            const QStringView resto = QStringView(f).mid(i);
            if (resto.startsWith(QLatin1String("FX"), Qt::CaseInsensitive)
                || resto.startsWith(QLatin1String("FM"), Qt::CaseInsensitive)) {
                i += 2;
                continue;
            }
            if (f[i] == QLatin1Char('"')) {
                const qsizetype fim = f.indexOf(QLatin1Char('"'), i + 1);
                // Without a closing quote fim is -1 and ok turns false, which ends the loop before
                // i is used again.
                ok = fim > i;
                if (ok)
                    m_elementos.append({Elemento::Tipo::Separador, f.mid(i + 1, fim - i - 1)});
                i = fim + 1;
                continue;
            }
            if (QStringLiteral(" -/.,;:").contains(f[i])) {
                m_elementos.append({Elemento::Tipo::Separador, QString(f[i])});
                ++i;
                continue;
            }
            ok = false;
            for (const auto &[nome, tipo] : nomes) {
                if (resto.startsWith(nome, Qt::CaseInsensitive)) {
                    m_elementos.append({tipo, {}});
                    i += nome.size();
                    ok = algum = true;
                    break;
                }
            }
        }
        // A format of separators alone, or an empty one, would check no part of a date and is
        // unsupported too.
        if (!ok || !algum)
            m_naoSuportado = naoSuportado;
    }
}

std::optional<QString> FormatoCampo::le(const QString &texto, QString *motivo) const
{
    QString valor, razao;
    std::optional<QString> lido = le(texto, &valor, &razao);
    // The reason is appended after arg(), so its text takes no part in the replacement of the
    // markers.
    if (!lido && motivo)
        *motivo = QCoreApplication::translate("korva::ImportaColetor", "Campo %1: \"%2\" ").arg(m_nome, valor) + razao;
    return lido;
}

std::optional<QString> FormatoCampo::le(const QString &texto, QString *valor, QString *razao) const
{
    auto recusa = [&](const QString &mensagem, const QString &mostrado) -> std::optional<QString> {
        if (valor)
            *valor = mostrado;
        if (razao)
            *razao = mensagem;
        return std::nullopt;
    };
    // Tested before the type, so that text fields and fields of no type are refused as well. The
    // message shows the bytes decoded as UTF-8, with the accents readable.
    if (PareceUtf8(texto))
        return recusa(QCoreApplication::translate("korva::ImportaColetor",
                                                  "está em UTF-8; o arquivo do coletor deve estar em Windows-1252."),
                      QString::fromUtf8(platform::cp1252::encode(texto)).trimmed());
    const bool numero = m_tipo == coletor::TipoCampo::Numero;
    if (!numero && m_tipo != coletor::TipoCampo::Data)
        return texto;
    const QString t = texto.trimmed();
    // Accepting the blank field here also guarantees a non-empty text to numeroValido and
    // dataValida, which index its first and last characters.
    if (t.isEmpty())
        return QString(QLatin1String(""));
    if (numero ? !numeroValido(t) : !dataValida(t))
        return recusa((numero
                           ? QCoreApplication::translate("korva::ImportaColetor", "não é um número no formato %1.")
                           : QCoreApplication::translate("korva::ImportaColetor", "não é uma data no formato %1."))
                          .arg(m_formato.trimmed()),
                      t);
    return t;
}

bool FormatoCampo::numeroValido(QStringView t) const
{
    qsizetype inicio = 0, fim = t.size();
    switch (m_sinal) {
    case Sinal::Inicial:
        if (!sinal(t[0]))
            return false;
        inicio = 1;
        break;
    case Sinal::Final:
        if (!sinal(t[fim - 1]))
            return false;
        --fim;
        break;
    // The final minus is optional. A leading sign is not taken off here, so the digit loop refuses
    // it.
    case Sinal::MenosFinal:
        if (t[fim - 1] == QLatin1Char('-'))
            --fim;
        break;
    case Sinal::Livre:
        if (sinal(t[0]))
            inicio = 1;
        break;
    }
    const QStringView numero = t.mid(inicio, fim - inicio);
    const qsizetype ponto = numero.indexOf(QLatin1Char('.'));
    if (ponto >= 0 && !m_ponto)
        return false;
    const QStringView inteiro = ponto < 0 ? numero : numero.left(ponto);
    const QStringView decimais = ponto < 0 ? QStringView() : numero.mid(ponto + 1);
    if (decimais.size() > m_decimais)
        return false;
    for (const QChar c : decimais)
        if (!digito(c))
            return false;

    // the integer part read from the right against the positions of the format
    const QString posicoes = m_inteiros + QString(m_implicitos, QLatin1Char('d'));
    // The match runs from the right, so leading digits may be missing. With "9,999,999", both
    // "1,234" and "1234" pass, while in "12,34" the comma meets a digit position and is refused.
    qsizetype j = posicoes.size() - 1;
    int digitos = int(decimais.size());
    for (qsizetype k = inteiro.size() - 1; k >= 0; --k) {
        const QChar c = inteiro[k];
        if (digito(c)) {
            while (j >= 0 && posicoes[j] == QLatin1Char('g'))
                --j;
            if (j < 0)
                return false;
            --j;
            ++digitos;
        } else if (c == QLatin1Char(',')) {
            if (j < 0 || posicoes[j] != QLatin1Char('g') || k == 0 || k == inteiro.size() - 1)
                return false;
            --j;
        } else {
            return false;
        }
    }
    // Refuses a lone sign or point; ".5" passes where the format has decimals.
    return digitos > 0;
}

bool FormatoCampo::dataValida(QStringView t) const
{
    using T = Elemento::Tipo;
    qsizetype p = 0;
    int ano = -1, mes = -1, dia = -1, hora = 0, minuto = 0, segundo = 0;
    for (qsizetype e = 0; e < m_elementos.size(); ++e) {
        const Elemento &el = m_elementos[e];
        if (el.tipo == T::Separador) {
            if (!t.mid(p).startsWith(el.literal))
                return false;
            p += el.literal.size();
            continue;
        }
        const int largura = el.tipo == T::Ano4 ? 4 : 2;
        // Without a separator the width is what divides the elements: under DDMMYYYY, "1122024"
        // reads as 11, 22 and "024", and the short year is refused. Under DD/MM/YYYY, "1/2/2024"
        // passes.
        const bool exato = el.tipo == T::Ano4 || el.tipo == T::Ano2
                        || (e + 1 < m_elementos.size() && m_elementos[e + 1].tipo != T::Separador);
        int n = 0, valor = 0;
        while (n < largura && p + n < t.size() && digito(t[p + n])) {
            valor = valor * 10 + t[p + n].digitValue();
            ++n;
        }
        if (exato ? n != largura : n < 1)
            return false;
        p += n;
        switch (el.tipo) {
        case T::Ano4: ano = valor; break;
        case T::Ano2: ano = 2000 + valor; break;
        case T::Mes: mes = valor; break;
        case T::Dia: dia = valor; break;
        case T::Hora: hora = valor; break;
        case T::Minuto: minuto = valor; break;
        case T::Segundo: segundo = valor; break;
        case T::Separador: break;
        }
    }
    // Elements absent from the format are still -1 here and pass. The upper limit of the day is
    // left to QDate, which knows the month's length.
    if (p != t.size() || ano == 0 || mes == 0 || mes > 12 || dia == 0 || hora > 23 || minuto > 59 || segundo > 59)
        return false;
    // without a year or a month the date falls in the current ones, as the server takes it
    const QDate hoje = QDate::currentDate();
    return dia < 0 || QDate(ano > 0 ? ano : hoje.year(), mes > 0 ? mes : hoje.month(), dia).isValid();
}

} // namespace korva::importacao
