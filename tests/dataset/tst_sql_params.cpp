// Named parameters found in statement text, and what they become; a marker comment found only
// where it is a comment of the statement itself.

#include "platform/dataset/SqlLexer.h"
#include "platform/dataset/SqlParams.h"

#include <QTest>

using platform::parseSqlParams;

// Checks three functions that work on statement text alone, so no database is needed.
// parseSqlParams replaces each :name by $n and lists the names, lastTopLevelComment gives the
// position of a marker comment, and sqlLines cuts a raw string literal into lines. The first two
// run over data rows, most of which hold a colon or a marker in a place where it must be left
// alone: literals, quoted names, comments, dollar-quoted bodies.
class TestSqlParams : public QObject {
    Q_OBJECT
private slots:
    void parse_data();
    void parse();
    void marker_data();
    void marker();
    void rawStatementLines();
};

void TestSqlParams::parse_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("text");
    // In order of their numbers: the first name belongs to $1, the second to $2.
    QTest::addColumn<QStringList>("names");

    QTest::newRow("plain") << "select * from t where a = :a and b = :b"
                           << "select * from t where a = $1 and b = $2" << QStringList{"a", "b"};
    // Names are matched without regard to case and numbered at their first appearance. :DATA and
    // :data both become $1, :SEQ and :Seq both $2, and the list keeps the spelling met first.
    QTest::newRow("repeated name, any case, same number")
        << "where (trunc(B.DATA) > :DATA or (trunc(B.DATA) = :data and s > :SEQ)) and s <> :Seq"
        << "where (trunc(B.DATA) > $1 or (trunc(B.DATA) = $1 and s > $2)) and s <> $2"
        << QStringList{"DATA", "SEQ"};
    QTest::newRow("numeric name") << "SELECT x FROM t WHERE k = :1" << "SELECT x FROM t WHERE k = $1"
                                  << QStringList{"1"};
    // The doubled quote in 'it''s :no' does not end the literal, so the second :no is still inside
    // it.
    QTest::newRow("string literal") << "select ':no', 'it''s :no' from t where a = :yes"
                                    << "select ':no', 'it''s :no' from t where a = $1" << QStringList{"yes"};
    // The statement reads E'\' :no'. In an escape string the backslash takes the quote after it,
    // so the literal runs on past :no; read as a plain literal it would end early and :no would
    // become a parameter.
    QTest::newRow("escape string") << "select E'\\' :no' || :yes"
                                   << "select E'\\' :no' || $1" << QStringList{"yes"};
    QTest::newRow("quoted identifier") << "select \"a:no\" from t where b = :yes"
                                       << "select \"a:no\" from t where b = $1" << QStringList{"yes"};
    // The comment ends at the line break, so :yes on the next line counts again.
    QTest::newRow("line comment") << "select 1 -- :no here\nfrom t where a = :yes"
                                  << "select 1 -- :no here\nfrom t where a = $1" << QStringList{"yes"};
    QTest::newRow("program marker and block comment")
        << "SELECT /*PRG #1561*/ a /* :no\n :neither */ from t where a = :yes"
        << "SELECT /*PRG #1561*/ a /* :no\n :neither */ from t where a = $1" << QStringList{"yes"};
    QTest::newRow("nested block comment") << "select /* a /* :no */ :still_no */ :yes"
                                          << "select /* a /* :no */ :still_no */ $1" << QStringList{"yes"};
    // A double colon is a cast: :v ends where ::numeric begins, and x::text must not produce a
    // parameter called text.
    QTest::newRow("cast") << "select :v::numeric, x::text from t"
                          << "select $1::numeric, x::text from t" << QStringList{"v"};
    QTest::newRow("dollar quoted body") << "do $$ begin x := :no; end $$; select :yes"
                                        << "do $$ begin x := :no; end $$; select $1" << QStringList{"yes"};
    // The colon of := is not followed by a name, so it stays as it is.
    QTest::newRow("assignment is not a parameter") << "x := 1" << "x := 1" << QStringList{};
    QTest::newRow("lines joined by line breaks")
        << "SELECT TIPO_MATERIAL        \n  FROM KORVA_MAT.MATERIAL   \n WHERE CODIGO_MATERIAL = :CODIGO_MATERIAL"
        << "SELECT TIPO_MATERIAL        \n  FROM KORVA_MAT.MATERIAL   \n WHERE CODIGO_MATERIAL = $1"
        << QStringList{"CODIGO_MATERIAL"};
    QTest::newRow("decode with the same name twice")
        << "and c.estacao_trabalho = decode(:estacao,'X', c.estacao_trabalho, :estacao)"
        << "and c.estacao_trabalho = decode($1,'X', c.estacao_trabalho, $1)" << QStringList{"estacao"};
    // Without a closing quote the literal reaches the end of the text: nothing is replaced and no
    // error is raised.
    QTest::newRow("unterminated literal swallows the rest") << "select 'abc :no" << "select 'abc :no"
                                                           << QStringList{};
}

void TestSqlParams::parse()
{
    QFETCH(QString, sql);
    QFETCH(QString, text);
    QFETCH(QStringList, names);
    const platform::ParsedSql p = parseSqlParams(sql);
    QCOMPARE(p.text, text);
    QCOMPARE(p.names, names);
}

void TestSqlParams::marker_data()
{
    QTest::addColumn<QString>("sql");
    // Positions count characters from 0.
    QTest::addColumn<int>("at");   // -1: no marker of the statement's own
    const QString m = QStringLiteral("/* Clausula ORDER BY */");
    // "select * from t " has 16 characters, so the marker starts at 16.
    QTest::newRow("the marker") << "select * from t " + m + " order by a" << 16;
    // The marker is 23 characters long: 7 before the first one, 23 for it and 10 between the two
    // give 40.
    QTest::newRow("the last of two") << "select " + m + " * from t " + m + " order by a" << 40;
    QTest::newRow("inside a literal") << "select * from t where a = '" + m + "'" << -1;
    QTest::newRow("inside a literal with a doubled quote") << "select * from t where a = 'x''" + m + "'" << -1;
    // The backslash keeps the quote from closing the string, so the marker is still text.
    QTest::newRow("inside an escape string") << "select * from t where a = E'\\'" + m + "'" << -1;
    QTest::newRow("inside a quoted name") << "select 1 \"" + m + "\" from t" << -1;
    QTest::newRow("inside a dollar-quoted text") << "select $q$" + m + "$q$" << -1;
    // A comment in parentheses belongs to a subexpression, not to the top level of the statement.
    QTest::newRow("inside parentheses") << "select * from t where (a = 1 " + m + ")" << -1;
    // 28 characters up to the literal's opening quote, 23 of marker text and 2 for the closing
    // quote and parenthesis give 53, the real comment.
    QTest::newRow("literal first, the marker after") << "select * from t where (a = '" + m + "')" + m + " order by a"
                                                     << 53;
    // The two blanks before the end make it a different comment; the text has to match exactly.
    QTest::newRow("other words in a comment") << "select 1 /* Clausula ORDER BY  */" << -1;
}

void TestSqlParams::marker()
{
    QFETCH(QString, sql);
    QFETCH(int, at);
    QCOMPARE(platform::sql::lastTopLevelComment(sql, QStringLiteral("/* Clausula ORDER BY */")), at);
}

void TestSqlParams::rawStatementLines()
{
    // the line break after R"( starts the text; blanks at either end of a line stay
    const QStringList lines = platform::sqlLines(uR"(
SELECT TIPO_MATERIAL        
  FROM KORVA_MAT.MATERIAL   
 WHERE CODIGO_MATERIAL = :CODIGO_MATERIAL)");
    // Eight blanks end the first line and three the second. They are part of the expected text, so
    // an editor that strips trailing blanks breaks this test. The opening line break gives no
    // empty first entry.
    QCOMPARE(lines, QStringList({QStringLiteral("SELECT TIPO_MATERIAL        "), QStringLiteral("  FROM KORVA_MAT.MATERIAL   "),
                                 QStringLiteral(" WHERE CODIGO_MATERIAL = :CODIGO_MATERIAL")}));
    // A text that does not begin with a line break loses nothing at its start.
    QCOMPARE(platform::sqlLines(u"select 1"), QStringList{QStringLiteral("select 1")});
}

// Plain string work needs no application object.
QTEST_APPLESS_MAIN(TestSqlParams)
#include "tst_sql_params.moc"
