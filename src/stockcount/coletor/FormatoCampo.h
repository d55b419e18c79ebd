#pragma once
// How the text import reads one field of a collector file by its layout's type and format,
// strictly. The load statement converts numbers and dates on the server, whose TO_NUMBER and
// TO_DATE skip what they do not understand ("0000123,4" is 12.34 for 9999999V99, "1512202X" a
// date of the year 202): every field text is checked here before it is sent, and a text that
// its format does not describe is an error of its record, never a value.
//
// Numbers (TipoCampo::Numero), Oracle number format models made of:
//   9 0    a digit position: the text may have fewer digits than positions, never more
//   . D    the decimal point; the text has a point there (the import reads under lc_numeric C)
//   V      implied decimal point: the positions after it are decimals, the text has no point
//   , G    a group separator: the text may have a comma there and nowhere else
//   S      first or last: the sign, + or -, must be there
//   MI     last: a minus after a negative number
//   FM     first: nothing to read
// Without S or MI a number may begin with + or -. A model with anything else (EEEE, $, X, B...)
// is not supported: the whole import stops before its first record.
// Dates (TipoCampo::Data), Oracle date format models made of YYYY, YY, MM, DD, HH24, MI, SS,
// separators (blank - / . , ; :) and text in double quotes; FX and FM read nothing. An element
// followed directly by another takes exactly its digits; one followed by a separator or by the
// end takes one up to its digits (years always all of them); a separator must be the same
// character. The date must exist (no 31/02, no month 13, no day or month 0).
// Any type: blanks before and after a number or a date are no part of it, and a field of blanks
// only is empty (null); a text holding a UTF-8 sequence (a file written in UTF-8, not in the
// collector's Windows-1252) is refused.

#include "stockcount/coletor/TipoCampo.h"

#include <QList>
#include <QString>

#include <optional>

namespace korva::importacao {

class FormatoCampo {
public:
    // nome: the field's name, for the messages; a field of no type is not read.
    FormatoCampo(QString nome, std::optional<coletor::TipoCampo> tipo, QString formato);

    // Empty when the format can be read; otherwise why it cannot (in the user's language).
    const QString &naoSuportado() const { return m_naoSuportado; }

    // The text to send for the field's text as the file holds it: trimmed for numbers and dates
    // (empty when blank), as it is for text. Nothing when the text is not one of the format,
    // with the reason in `motivo` ("Campo NOME: ..."), in the user's language.
    std::optional<QString> le(const QString &texto, QString *motivo) const;
    // The same, with the refusal in its parts: the text as the user reads it in the file (blanks
    // around it removed) and why it is not one of the format ("não é um número no formato ...").
    std::optional<QString> le(const QString &texto, QString *valor, QString *razao) const;

private:
    bool numeroValido(QStringView t) const;
    bool dataValida(QStringView t) const;

    enum class Sinal { Livre, Inicial, Final, MenosFinal };
    struct Elemento {
        enum class Tipo { Ano4, Ano2, Mes, Dia, Hora, Minuto, Segundo, Separador } tipo;
        QString literal;   // separators and quoted text
    };

    QString m_nome;
    std::optional<coletor::TipoCampo> m_tipo;
    QString m_formato, m_naoSuportado;
    // numbers: the positions before the decimal point (or V), left to right, 'd' digit, 'g'
    // group; the decimals after a point; the digits after V
    QString m_inteiros;
    int m_decimais = 0, m_implicitos = 0;
    bool m_ponto = false;
    Sinal m_sinal = Sinal::Livre;
    // dates
    QList<Elemento> m_elementos;
};

// True when the Windows-1252 bytes of `texto` hold a complete UTF-8 sequence of two or more
// bytes: what a UTF-8 "ç" or "º" looks like when read as Windows-1252.
bool PareceUtf8(const QString &texto);

} // namespace korva::importacao
