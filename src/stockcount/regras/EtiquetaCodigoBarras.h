#pragma once
// A barcode label as the counting station reads it, taken apart without the database.
//
//   12345              material 12345, quantity 1
//   (2)12345(Q)6       material 12345, quantity 6: the code runs from after "(2)" to the first
//                      "(Q)", the quantity from after it to the end
//
// The label is trimmed first (every character up to the blank, at both ends). Numbers are read
// as the workstation writes them: ASCII digits with at most one decimal separator, an optional
// sign in front and blanks around; no thousands separators and no exponent, so "2.5" is not a
// number where the separator is the comma, and a letter anywhere makes the number unreadable.

#include <QChar>
#include <QString>

#include <optional>

namespace korva {

struct EtiquetaLida {
    enum class Resultado {
        Valida,
        Vazia,                // nothing but blanks: no reading, no message
        MuitoLonga,           // more than the reading row stores
        Material,             // a plain label that is not a number
        MaterialPrefixo2,     // a "(2)" label without a readable code, also without "(Q)"
        QuantidadePrefixo2,   // a "(2)" label without a readable quantity
        QuantidadeForaDoLimite,   // a readable quantity that no reading may carry (see below)
    };
    Resultado resultado = Resultado::Vazia;
    QString texto;            // the label trimmed: what the reading stores
    double material = 0;
    double quantidade = 0;

    bool valida() const { return resultado == Resultado::Valida; }
};

// The longest label a reading stores (CODIGO_BARRAS_LIDO is 100 characters).
inline constexpr int TamanhoMaximoEtiqueta = 100;
// A label's quantity is above zero and below one million, with at most six decimals (what the
// reading's quantity keeps): anything else is a misread, not a count.
inline constexpr double QuantidadeMaximaEtiqueta = 1000000;
inline constexpr int CasasDecimaisEtiqueta = 6;

// The whole label.
EtiquetaLida LeEtiqueta(const QString &lido, QChar separadorDecimal);

// The error the station shows for a label that failed, in the current language; empty for a
// valid label and for an empty one (which is no reading and no error).
QString MensagemEtiqueta(EtiquetaLida::Resultado resultado);

// One number of a label; nothing when the text is not one.
std::optional<double> NumeroDaEtiqueta(const QString &texto, QChar separadorDecimal);

// Trimmed as the station trims: every character up to U+0020 goes, at both ends.
QString AparaEtiqueta(const QString &texto);

} // namespace korva
