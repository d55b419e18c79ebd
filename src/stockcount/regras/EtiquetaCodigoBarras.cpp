/*
 * Takes the text of a label apart into a material and a quantity, or into the reason it cannot be
 * used, without keeping state between calls. LeEtiqueta trims the text, checks its length, picks
 * the plain or the "(2)" form and passes each numeric piece to leNumero. Every refusal leaves
 * through falha, and MensagemEtiqueta later turns its reason into text for the operator.
 */
#include "stockcount/regras/EtiquetaCodigoBarras.h"

#include <QCoreApplication>
#include <QLocale>

#include <cmath>

namespace korva {

namespace {

const QString Prefixo2 = QStringLiteral("(2)");
const QString MarcaQuantidade = QStringLiteral("(Q)");

struct Numero {
    double valor;
    // "2,500" has 1 and "3,000" has 0, so zeros padded by a label printer do not break the
    // decimals limit.
    int casasDecimais;   // significant ones: trailing zeros do not count
};

// Copies the text into C form in one pass while counting decimals: with a comma as separator,
// "-1,50" becomes "-1.50" and gives -1.5 with 1 decimal place.
std::optional<Numero> leNumero(const QString &texto, QChar separador)
{
    // The pieces around the marks bring their own blanks, as in "(2) 123 (Q) 6", so trimming the
    // whole label is not enough.
    const QString t = AparaEtiqueta(texto);
    int i = 0;
    QString c;   // the number in C form, for a conversion that ignores the process locale
    if (i < t.size() && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')))
        c += t[i++];
    int digitos = 0;
    int casas = 0;   // up to the last decimal that is not zero
    int depoisDoSeparador = -1;
    for (; i < t.size(); ++i) {
        const QChar ch = t[i];
        if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) {
            c += ch;
            ++digitos;
            if (depoisDoSeparador >= 0) {
                ++depoisDoSeparador;
                // For "1,050" this stays 0 at the first zero, becomes 2 at the 5 and is left at 2
                // by the last zero.
                if (ch != QLatin1Char('0'))
                    casas = depoisDoSeparador;
            }
        } else if (ch == separador && depoisDoSeparador < 0) {
            c += QLatin1Char('.');
            depoisDoSeparador = 0;
        } else {
            // A second separator ends here too, so "1,2,3" is no number.
            return std::nullopt;
        }
    }
    // Refuses empty text, a lone sign and a lone separator.
    if (digitos == 0)
        return std::nullopt;
    bool ok = false;
    const double v = QLocale::c().toDouble(c, &ok);
    // NumeroDaEtiqueta has no length limit, so enough digits can overflow a double.
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return Numero{v, casas};
}

EtiquetaLida falha(EtiquetaLida e, EtiquetaLida::Resultado r)
{
    // The trimmed text stays in the result so that a message can quote it; the numbers go back to
    // zero.
    e.resultado = r;
    e.material = 0;
    e.quantidade = 0;
    return e;
}

} // namespace

QString AparaEtiqueta(const QString &texto)
{
    // Tabs and line ends go as well, but a no-break space (U+00A0) stays and makes a number
    // unreadable. Text of blanks alone ends with both positions equal and gives an empty string.
    qsizetype ini = 0, fim = texto.size();
    while (ini < fim && texto[ini].unicode() <= 0x20)
        ++ini;
    while (fim > ini && texto[fim - 1].unicode() <= 0x20)
        --fim;
    return texto.mid(ini, fim - ini);
}

std::optional<double> NumeroDaEtiqueta(const QString &texto, QChar separadorDecimal)
{
    if (const auto n = leNumero(texto, separadorDecimal))
        return n->valor;
    return std::nullopt;
}

EtiquetaLida LeEtiqueta(const QString &lido, QChar separadorDecimal)
{
    using R = EtiquetaLida::Resultado;
    EtiquetaLida e;
    e.texto = AparaEtiqueta(lido);
    if (e.texto.isEmpty())
        return falha(e, R::Vazia);
    // Measured after trimming: exactly 100 characters still pass.
    if (e.texto.size() > TamanhoMaximoEtiqueta)
        return falha(e, R::MuitoLonga);

    if (!e.texto.startsWith(Prefixo2)) {
        const auto codigo = leNumero(e.texto, separadorDecimal);
        if (!codigo)
            return falha(e, R::Material);
        e.material = codigo->valor;
        e.quantidade = 1;
        e.resultado = R::Valida;
        return e;
    }

    // "(2)" code "(Q)" quantity; without "(Q)" there is no code either
    const qsizetype marca = e.texto.indexOf(MarcaQuantidade, Prefixo2.size());
    if (marca < 0)
        return falha(e, R::MaterialPrefixo2);
    // In "(2)12345(Q)6" the mark is at 8, so the code is the 5 characters from 3 and the quantity
    // starts at 11. "(2)(Q)6" has an empty code and fails here.
    const auto codigo = leNumero(e.texto.mid(Prefixo2.size(), marca - Prefixo2.size()), separadorDecimal);
    if (!codigo)
        return falha(e, R::MaterialPrefixo2);
    const auto quantidade = leNumero(e.texto.mid(marca + MarcaQuantidade.size()), separadorDecimal);
    if (!quantidade)
        return falha(e, R::QuantidadePrefixo2);
    // "1,5000000" passes with one significant decimal; "0,0000001" has seven and is refused, as
    // are zero and negative quantities.
    if (!(quantidade->valor > 0) || quantidade->valor >= QuantidadeMaximaEtiqueta
        || quantidade->casasDecimais > CasasDecimaisEtiqueta)
        return falha(e, R::QuantidadeForaDoLimite);
    e.material = codigo->valor;
    e.quantidade = quantidade->valor;
    e.resultado = R::Valida;
    return e;
}

QString MensagemEtiqueta(EtiquetaLida::Resultado resultado)
{
    using R = EtiquetaLida::Resultado;
    switch (resultado) {
    case R::Valida:
    case R::Vazia:
        return {};
    case R::MuitoLonga:
        return QCoreApplication::translate("korva::EtiquetaLida", "Falha na leitura da etiqueta: o texto lido tem mais de %1 caracteres!")
            .arg(TamanhoMaximoEtiqueta);
    case R::Material:
        return QCoreApplication::translate("korva::EtiquetaLida", "Falha ao obter o Material na leitura da etiqueta!");
    case R::MaterialPrefixo2:
        return QCoreApplication::translate("korva::EtiquetaLida", "Falha ao obter o Material na leitura da etiqueta de \"Prefixo 2\"!");
    case R::QuantidadePrefixo2:
        return QCoreApplication::translate("korva::EtiquetaLida",
                                           "Falha ao obter a \"Quantidade\" na leitura da etiqueta de \"Prefixo 2\"!");
    case R::QuantidadeForaDoLimite:
        return QCoreApplication::translate("korva::EtiquetaLida", "A \"Quantidade\" da etiqueta de \"Prefixo 2\" deve ser maior que zero e "
                                                     "menor que 1.000.000, com até 6 casas decimais!");
    }
    return {};
}

} // namespace korva
