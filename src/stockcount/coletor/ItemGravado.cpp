/*
 * Works out from an INSERT's text alone which parameters feed a count item's material and typed
 * quantity. ItemGravadoPor first strips the comments, then matches the head of the statement,
 * splits what follows into expressions and pairs them with the column list by position. Its answer
 * has three grades: gravaItem false for a statement not recognised, gravaItem true with a name
 * left empty where the source of that value is not plain, and true with the names found. Nothing
 * is kept between calls, and the patterns are constants.
 */
#include "stockcount/coletor/ItemGravado.h"

#include <QRegularExpression>
#include <QStringList>

namespace korva::coletor {

namespace {

// The statement's start, up to where its values begin; its column list in (1), VALUES or SELECT in (2).
const QRegularExpression InsereItem(QStringLiteral(R"(^\s*INSERT\s+INTO\s+(?:KORVA_MAT\s*\.\s*)?ITEM_BALANCO\s*\(([^)]*)\)\s*(VALUES\s*\(|SELECT\b))"),
                                    QRegularExpression::CaseInsensitiveOption);
// The whole expression has to be the parameter: ":QTD" gives "QTD", while ":QTD / 100" gives
// nothing, since the value written would then not be the text of the record's field.
const QRegularExpression SoParametro(QStringLiteral(R"(^:(\w+)$)"));
// The alias is captured apart from the column, so that the comparison looked for later is one
// under the same alias.
const QRegularExpression ColunaMaterial(QStringLiteral(R"(^(?:(\w+)\s*\.\s*)?CODIGO_MATERIAL$)"),
                                        QRegularExpression::CaseInsensitiveOption);
// a column compared with a parameter, either way round: %1 the column as a pattern
const QString ComparadaComParametro = QStringLiteral(R"((?:\b%1\s*=\s*:(\w+)\b|:(\w+)\s*=\s*\b%1\b))");

// The statement without its comments (quoted text kept as it is).
QString semComentarios(const QString &sql)
{
    QString out;
    out.reserve(sql.size());
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const qsizetype fim = sql.indexOf(c, i + 1);
            const qsizetype ate = fim < 0 ? sql.size() - 1 : fim;
            out += QStringView(sql).mid(i, ate - i + 1);
            i = ate;
        } else if (c == QLatin1Char('-') && i + 1 < sql.size() && sql[i + 1] == QLatin1Char('-')) {
            const qsizetype fim = sql.indexOf(QLatin1Char('\n'), i);
            // Stops one short of the line break, which the next turn of the loop then copies. A
            // comment on the last line has no break and ends the loop.
            i = fim < 0 ? sql.size() : fim - 1;
            out += QLatin1Char(' ');
        } else if (c == QLatin1Char('/') && i + 1 < sql.size() && sql[i + 1] == QLatin1Char('*')) {
            const qsizetype fim = sql.indexOf(QLatin1String("*/"), i + 2);
            i = fim < 0 ? sql.size() : fim + 1;
            out += QLatin1Char(' ');
        } else {
            out += c;
        }
    }
    return out;
}

bool letra(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

// The expressions of a list from `i`, split at its own commas (not those inside parentheses or
// quotes): up to the closing parenthesis of VALUES, or up to the FROM of a SELECT.
QStringList expressoes(const QString &s, qsizetype i, bool select)
{
    // `i` is just past the opening parenthesis of VALUES or the word SELECT, so the list's own
    // level is 0. In "NVL(:A, 0), 'x,y', :B" only two commas are at that level and outside quotes,
    // which gives three expressions.
    QStringList partes;
    int nivel = 0;
    qsizetype inicio = i;
    for (; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const qsizetype fim = s.indexOf(c, i + 1);
            if (fim < 0)
                break;
            i = fim;
        } else if (c == QLatin1Char('(')) {
            ++nivel;
        } else if (c == QLatin1Char(')')) {
            if (nivel == 0) {
                if (!select)
                    break;
            } else {
                --nivel;
            }
        } else if (c == QLatin1Char(',') && nivel == 0) {
            partes << s.mid(inicio, i - inicio).trimmed();
            // FROM ends the list only as a whole word at level 0: the one in EXTRACT(DAY FROM D)
            // is at level 1, and a column named DATA_FROM fails the test of the character before
            // it.
            inicio = i + 1;
        } else if (select && nivel == 0 && (i == 0 || !letra(s[i - 1]))
                   && QStringView(s).mid(i, 4).compare(QLatin1String("FROM"), Qt::CaseInsensitive) == 0
                   && (i + 4 >= s.size() || !letra(s[i + 4]))) {
            break;
        }
    }
    // The last expression has no comma after it and is added here, so the list has at least one
    // entry, perhaps an empty one.
    partes << s.mid(inicio, i - inicio).trimmed();
    return partes;
}

QString parametro(const QString &expressao)
{
    const QRegularExpressionMatch m = SoParametro.match(expressao);
    return m.hasMatch() ? m.captured(1) : QString();
}

} // namespace

ItemGravado ItemGravadoPor(const QString &sql)
{
    ItemGravado item;
    const QString s = semComentarios(sql);
    const QRegularExpressionMatch m = InsereItem.match(s);
    if (!m.hasMatch())
        return item;
    // Set before the values are looked at: a statement whose expressions cannot be paired is still
    // known to write items.
    item.gravaItem = true;
    QStringList colunas = m.captured(1).split(QLatin1Char(','));
    for (QString &c : colunas)
        c = c.trimmed().toUpper();
    const bool select = m.captured(2).startsWith(QLatin1String("S"), Qt::CaseInsensitive);
    const QStringList valores = expressoes(s, m.capturedEnd(0), select);
    // Pairing is by position, so it needs equal counts. "SELECT M.*" for three columns yields one
    // expression, and both names stay empty.
    if (valores.size() != colunas.size())
        return item;

    if (const qsizetype i = colunas.indexOf(QLatin1String("CODIGO_MATERIAL")); i >= 0) {
        const QString &material = valores[i];
        item.material = parametro(material);
        if (const QRegularExpressionMatch coluna = ColunaMaterial.match(material); item.material.isEmpty() && coluna.hasMatch()) {
            const QString padrao = (coluna.captured(1).isEmpty() ? QString() : QRegularExpression::escape(coluna.captured(1)) + QStringLiteral(R"(\s*\.\s*)"))
                                 + QStringLiteral("CODIGO_MATERIAL");
            // `arg` fills both places of %1. With "M.CODIGO_MATERIAL = :CODIGO" the name lands in
            // group 1, and with ":CODIGO = M.CODIGO_MATERIAL" in group 2, hence the choice between
            // them below.
            const QRegularExpression comparacao(ComparadaComParametro.arg(padrao), QRegularExpression::CaseInsensitiveOption);
            const QRegularExpressionMatch c = comparacao.match(s, m.capturedEnd(0));
            if (c.hasMatch())
                item.material = c.captured(1).isEmpty() ? c.captured(2) : c.captured(1);
        }
    }
    // No comparison is searched for here: a quantity that is not a bare parameter leaves the name
    // empty.
    if (const qsizetype q = colunas.indexOf(QLatin1String("QUANTIDADE_DIGITADA")); q >= 0)
        item.quantidade = parametro(valores[q]);
    return item;
}

} // namespace korva::coletor
