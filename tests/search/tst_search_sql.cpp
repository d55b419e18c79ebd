// Statement pieces of the search dialogs and the filter builder, without a database.
#include "search/SearchSql.h"
#include "search/U_FiltroGlobal.h"

#include <QtTest>

using namespace korva;

class TestSearchSql : public QObject {
    Q_OBJECT
private slots:
    void predicado_data()
    {
        QTest::addColumn<QString>("operador");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("predicado");
        QTest::newRow("contains, blanks stripped") << "Contendo" << "  abc " << "LIKE '%abc%'";
        QTest::newRow("starts with") << "Iniciado" << "abc" << "LIKE 'abc%'";
        QTest::newRow("ends with") << "Finalizado" << "abc" << "LIKE '%abc'";
        QTest::newRow("equal") << "=" << "42" << "= '42'";
        QTest::newRow("not equal") << "<>" << "42" << "<> '42'";
        QTest::newRow("apostrophe doubled") << "=" << "d'água" << "= 'd''água'";
        QTest::newRow("statement in the text stays a literal")
            << "Contendo" << "'; drop table x; --" << "LIKE '%''; drop table x; --%'";
    }
    void predicado()
    {
        QFETCH(QString, operador);
        QFETCH(QString, valor);
        QFETCH(QString, predicado);
        QCOMPARE(Predicado(operador, valor), predicado);
    }

    // The plain lookup's title sort: the outer ORDER BY goes, the rest stays as written.
    void outerOrderBy_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("sorted");
        const QString o = " order by \"Nome\" ASC /* ORDER ASC */";
        QTest::newRow("no clauses") << "select nome from t" << "select nome from t\n" + o;
        QTest::newRow("caller's order replaced")
            << "select nome from t\nwhere upper(nome) like :wordsearch\norder by nome\n"
            << "select nome from t\nwhere upper(nome) like :wordsearch\n" + o;
        QTest::newRow("earlier sort replaced")
            << "select nome from t where x = 1\n" + o << "select nome from t where x = 1\n" + o;
        QTest::newRow("order by inside a sub-query kept")
            << "select * from (select nome from t order by nome) s where nome like 'a%'"
            << "select * from (select nome from t order by nome) s where nome like 'a%'\n" + o;
        QTest::newRow("words in literals, names and comments kept")
            << "select 'order by' \"order by\" /* order by */ from t -- order by x"
            << "select 'order by' \"order by\" /* order by */ from t -- order by x\n" + o;
    }
    void outerOrderBy()
    {
        QFETCH(QString, statement);
        QFETCH(QString, sorted);
        QCOMPARE(ReplaceOuterOrderBy(statement, " order by \"Nome\" ASC /* ORDER ASC */"), sorted);
    }

    void markers()
    {
        QStringList lines{"SELECT * FROM (", "select 1 a", ")", WhereMarker, OrderMarker};
        ReplaceWhereLine(lines, "WHERE a = '1'");
        ReplaceOrderLine(lines, "ORDER BY \"a\"");
        ReplaceWhereLine(lines, "WHERE a = '2'");
        ReplaceOrderLine(lines, "ORDER BY \"b\"");
        QCOMPARE(lines, QStringList({"SELECT * FROM (", "select 1 a", ")", WhereMarker, "WHERE a = '2'", OrderMarker,
                                     "ORDER BY \"b\""}));
    }

    void sortClause_data()
    {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QString>("commaText");
        QTest::addColumn<QString>("clause");
        QTest::newRow("descending then ascending")
            << QStringList{"nome desc", "codigo"} << "\"nome desc\",codigo" << "\"nome\" desc,codigo";
        QTest::newRow("two descending")
            << QStringList{"a desc", "b DESC"} << "\"a desc\",\"b DESC\"" << "\"a\" desc,\"b\" DESC";
        QTest::newRow("mixed-case name quoted")
            << QStringList{"Código", "Nome desc"} << "Código,\"Nome desc\"" << "\"Código\",\"Nome\" desc";
        QTest::newRow("empty") << QStringList{} << "" << "";
    }
    void sortClause()
    {
        QFETCH(QStringList, entries);
        QFETCH(QString, commaText);
        QFETCH(QString, clause);
        QCOMPARE(CommaText(entries), commaText);
        QCOMPARE(FromCommaText(commaText), entries);
        QCOMPARE(AjustaOrdem(commaText), clause);
    }
};

QTEST_MAIN(TestSearchSql)
#include "tst_search_sql.moc"
