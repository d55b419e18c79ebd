// Named parameters found in statement text, and what they become.

#include "platform/dataset/SqlParams.h"

#include <QTest>

using platform::parseSqlParams;

class TestSqlParams : public QObject {
    Q_OBJECT
private slots:
    void parse_data();
    void parse();
};

void TestSqlParams::parse_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("names");

    QTest::newRow("plain") << "select * from t where a = :a and b = :b"
                           << "select * from t where a = $1 and b = $2" << QStringList{"a", "b"};
    QTest::newRow("repeated name, any case, same number")
        << "where (trunc(B.DATA) > :DATA or (trunc(B.DATA) = :data and s > :SEQ)) and s <> :Seq"
        << "where (trunc(B.DATA) > $1 or (trunc(B.DATA) = $1 and s > $2)) and s <> $2"
        << QStringList{"DATA", "SEQ"};
    QTest::newRow("numeric name") << "SELECT x FROM t WHERE k = :1" << "SELECT x FROM t WHERE k = $1"
                                  << QStringList{"1"};
    QTest::newRow("string literal") << "select ':no', 'it''s :no' from t where a = :yes"
                                    << "select ':no', 'it''s :no' from t where a = $1" << QStringList{"yes"};
    QTest::newRow("escape string") << "select E'\\' :no' || :yes"
                                   << "select E'\\' :no' || $1" << QStringList{"yes"};
    QTest::newRow("quoted identifier") << "select \"a:no\" from t where b = :yes"
                                       << "select \"a:no\" from t where b = $1" << QStringList{"yes"};
    QTest::newRow("line comment") << "select 1 -- :no here\nfrom t where a = :yes"
                                  << "select 1 -- :no here\nfrom t where a = $1" << QStringList{"yes"};
    QTest::newRow("program marker and block comment")
        << "SELECT /*PRG #1561*/ a /* :no\n :neither */ from t where a = :yes"
        << "SELECT /*PRG #1561*/ a /* :no\n :neither */ from t where a = $1" << QStringList{"yes"};
    QTest::newRow("nested block comment") << "select /* a /* :no */ :still_no */ :yes"
                                          << "select /* a /* :no */ :still_no */ $1" << QStringList{"yes"};
    QTest::newRow("cast") << "select :v::numeric, x::text from t"
                          << "select $1::numeric, x::text from t" << QStringList{"v"};
    QTest::newRow("dollar quoted body") << "do $$ begin x := :no; end $$; select :yes"
                                        << "do $$ begin x := :no; end $$; select $1" << QStringList{"yes"};
    QTest::newRow("assignment is not a parameter") << "x := 1" << "x := 1" << QStringList{};
    QTest::newRow("lines joined by line breaks")
        << "SELECT TIPO_MATERIAL        \n  FROM KORVA_MAT.MATERIAL   \n WHERE CODIGO_MATERIAL = :CODIGO_MATERIAL"
        << "SELECT TIPO_MATERIAL        \n  FROM KORVA_MAT.MATERIAL   \n WHERE CODIGO_MATERIAL = $1"
        << QStringList{"CODIGO_MATERIAL"};
    QTest::newRow("decode with the same name twice")
        << "and c.estacao_trabalho = decode(:estacao,'X', c.estacao_trabalho, :estacao)"
        << "and c.estacao_trabalho = decode($1,'X', c.estacao_trabalho, $1)" << QStringList{"estacao"};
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

QTEST_APPLESS_MAIN(TestSqlParams)
#include "tst_sql_params.moc"
