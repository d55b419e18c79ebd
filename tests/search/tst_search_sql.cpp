// Statement pieces of the search dialogs and the filter builder. Literals are quoted by the
// suite's connection, so they are checked under both settings of standard_conforming_strings.
#include "../support/ModuleDatabase.h"

#include "search/SearchSql.h"
#include "search/U_FiltroGlobal.h"

#include <QtTest>

using namespace korva;

// Most checks compare generated text without running it; literalsReadBackAsTyped() is the one that
// sends a literal to the server. The quoting depends on a setting of the connection, so tests that
// vary it call conforming() before they build any text.
class TestSearchSql : public QObject, private ModuleDatabase {
    Q_OBJECT

    // Backslashes are plain characters with the setting on (the default), escapes with it off.
    void conforming(bool on) { testdb::run(raw, QString("set standard_conforming_strings = %1").arg(on ? "on" : "off")); }

private slots:
    void initTestCase() { setUp(); }
    void cleanupTestCase() { tearDown(); }
    // The setting belongs to the session and outlives a test. Restoring it here works even when a
    // failed comparison has ended the test early.
    void cleanup() { conforming(true); }

    void predicado_data()
    {
        QTest::addColumn<bool>("conformingStrings");
        QTest::addColumn<QString>("operador");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("predicado");
        // The blanks go before the wildcards are added; otherwise the pattern would demand them in
        // the column.
        QTest::newRow("contains, blanks stripped") << true << "Contendo" << "  abc " << "LIKE '%abc%'";
        QTest::newRow("starts with") << true << "Iniciado" << "abc" << "LIKE 'abc%'";
        QTest::newRow("ends with") << true << "Finalizado" << "abc" << "LIKE '%abc'";
        // Values are quoted even when they look like numbers.
        QTest::newRow("equal") << true << "=" << "42" << "= '42'";
        QTest::newRow("not equal") << true << "<>" << "42" << "<> '42'";
        QTest::newRow("apostrophe doubled") << true << "=" << "d'água" << "= 'd''água'";
        QTest::newRow("statement in the text stays a literal")
            << true << "Contendo" << "'; drop table x; --" << "LIKE '%''; drop table x; --%'";
        QTest::newRow("backslash as typed while it is a plain character") << true << "=" << "a\\b" << "= 'a\\b'";
        // One typed backslash becomes two in the statement, and the server reads them back as one.
        // The C++ source shows twice as many.
        QTest::newRow("backslash doubled while the server reads escapes") << false << "=" << "a\\b" << "= 'a\\\\b'";
        // The typed backslash is doubled for LIKE and each of the two again for the literal, which
        // makes four, and the apostrophe is doubled apart from them. With fewer, a backslash could
        // pair with an apostrophe and end the literal early.
        QTest::newRow("a backslash cannot take the apostrophe's double")
            << false << "Contendo" << "\\' or 1 = 1 --" << "LIKE '%\\\\\\\\'' or 1 = 1 --%'";
        // in a LIKE pattern a typed backslash is a backslash, not LIKE's escape character
        QTest::newRow("backslash ends a pattern") << true << "Finalizado" << "l\\" << "LIKE '%l\\\\'";
        // Only the backslash is doubled. The typed underscore is left alone and still matches any
        // one character, so this finds "a", a backslash, one character and then anything.
        QTest::newRow("backslash before a wildcard") << true << "Iniciado" << "a\\_" << "LIKE 'a\\\\_%'";
    }
    void predicado()
    {
        QFETCH(bool, conformingStrings);
        QFETCH(QString, operador);
        QFETCH(QString, valor);
        QFETCH(QString, predicado);
        // Has to come before Predicado(), whose result differs for the same valor: a\b is kept as
        // it is with the setting on and doubled with it off.
        conforming(conformingStrings);
        QCOMPARE(Predicado(Data_Base(), operador, valor), predicado);
    }

    // What the database reads back from a literal is exactly the text, under either setting.
    void literalsReadBackAsTyped_data()
    {
        QTest::addColumn<bool>("conformingStrings");
        QTest::addColumn<QString>("text");
        // Every text runs under both settings, since a literal that is right under one can be read
        // differently under the other.
        for (bool on : {true, false}) {
            const char *mode = on ? "conforming" : "escapes";
            QTest::addRow("%s: apostrophes", mode) << on << "d'água ''";
            QTest::addRow("%s: backslash before an apostrophe", mode) << on << "\\' or 1 = 1 --";
            QTest::addRow("%s: trailing backslash", mode) << on << "fim\\";
            QTest::addRow("%s: comment markers", mode) << on << "/* Clausula ORDER BY */ -- x";
            QTest::addRow("%s: accents", mode) << on << "Manutenção ÇÃ";
        }
    }
    void literalsReadBackAsTyped()
    {
        QFETCH(bool, conformingStrings);
        QFETCH(QString, text);
        conforming(conformingStrings);
        // The server itself parses the literal, so this checks its meaning and not just its
        // spelling.
        QCOMPARE(scalar("select " + SqlLiteral(Data_Base(), text)), text);
    }

    // Numbers and dates: compared as themselves, matched by their text under LIKE.
    void whereLine_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("op");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("line");
        // The enum values travel as int, a type QFETCH already knows; whereLine() casts them back.
        const int upper = int(LetterCase::Upper), lower = int(LetterCase::Lower), typed = int(LetterCase::AsTyped);
        // Both sides are put in upper case, the column by the server and "ab" before it is quoted,
        // so case does not count.
        QTest::newRow("text, upper case") << int(ColumnKind::Text) << "Contendo" << upper << "ab"
                                          << "WHERE Upper(\"C\") LIKE '%AB%'";
        // The blanks and the thousands point go and the decimal comma becomes a point: 1.234,5
        // gives 1234.5. The column is not wrapped in Upper(), so it is compared as a number.
        QTest::newRow("number =, Brazilian form, case ignored")
            << int(ColumnKind::Number) << "=" << upper << " 1.234,5 " << "WHERE \"C\" = '1234.5'";
        QTest::newRow("number <, not a number goes as typed") << int(ColumnKind::Number) << "<" << lower << "abc"
                                                              << "WHERE \"C\" < 'abc'";
        // The server writes 4.5 as text with a point, so the point is replaced by a comma to match
        // what the user types.
        QTest::newRow("number contains: its text with a decimal comma")
            << int(ColumnKind::Number) << "Contendo" << upper << "4,5"
            << "WHERE Upper(pg_catalog.replace(CAST(\"C\" AS text), '.', ',')) LIKE '%4,5%'";
        // Day first: 5/1/24 is 5 January, and the two-digit year 24 becomes 2024.
        QTest::newRow("date =, written as the database reads it")
            << int(ColumnKind::Date) << "=" << lower << "5/1/24" << "WHERE \"C\" = '2024-01-05'";
        // With LetterCase::AsTyped neither Upper() nor Lower() is put around the column's text.
        QTest::newRow("date starts with: dd/mm/yyyy")
            << int(ColumnKind::Date) << "Iniciado" << typed << "05/01"
            << "WHERE pg_catalog.to_char(\"C\", 'DD/MM/YYYY') LIKE '05/01%'";
        // The missing seconds are filled in and the hour gets two digits: 9:30 becomes 09:30:00.
        QTest::newRow("date-time >= with its time")
            << int(ColumnKind::DateTime) << ">=" << upper << "05/01/2024 9:30" << "WHERE \"C\" >= '2024-01-05 09:30:00'";
        // The replace drops a midnight time, so 05/01/2024 00:00:00 is matched as 05/01/2024 and a
        // search for dates ending in 2024 finds it.
        QTest::newRow("date-time ends with")
            << int(ColumnKind::DateTime) << "Finalizado" << lower << "10:30:00"
            << "WHERE Lower(pg_catalog.replace(pg_catalog.to_char(\"C\", 'DD/MM/YYYY HH24:MI:SS'), ' 00:00:00', '')) "
               "LIKE '%10:30:00'";
    }
    void whereLine()
    {
        QFETCH(int, kind);
        QFETCH(QString, op);
        QFETCH(int, mode);
        QFETCH(QString, text);
        QFETCH(QString, line);
        QCOMPARE(SearchWhereLine(Data_Base(), "C", ColumnKind(kind), op, text, LetterCase(mode)), line);
    }

    // The plain lookup's title sort: the outer ORDER BY goes, the rest stays as written.
    void outerOrderBy_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("sorted");
        // Must be the same text that outerOrderBy() passes in. Each result is the statement, one
        // line break and this clause.
        const QString o = " order by \"Nome\" ASC /* ORDER ASC */";
        QTest::newRow("no clauses") << "select nome from t" << "select nome from t\n" + o;
        QTest::newRow("caller's order replaced")
            << "select nome from t\nwhere upper(nome) like :wordsearch\norder by nome\n"
            << "select nome from t\nwhere upper(nome) like :wordsearch\n" + o;
        // Sorting again replaces the clause of the sort before it, so repeated clicks on titles do
        // not pile up clauses.
        QTest::newRow("earlier sort replaced")
            << "select nome from t where x = 1\n" + o << "select nome from t where x = 1\n" + o;
        // An order by in parentheses belongs to the sub-query, so it is kept and the new clause is
        // added after the whole statement.
        QTest::newRow("order by inside a sub-query kept")
            << "select * from (select nome from t order by nome) s where nome like 'a%'"
            << "select * from (select nome from t order by nome) s where nome like 'a%'\n" + o;
        // The statement ends in a line comment, so the line break before the new clause is
        // essential: without it the clause would be part of the comment.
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
        // Each marker is a line of its own that stays in place; the clause goes on the line after
        // it. The first call for a marker adds that line and later calls overwrite it, so these
        // five lines become seven and stay seven.
        QStringList lines{"SELECT * FROM (", "select 1 a", ")", WhereMarker, OrderMarker};
        ReplaceWhereLine(lines, "WHERE a = '1'");
        ReplaceOrderLine(lines, "ORDER BY \"a\"");
        ReplaceWhereLine(lines, "WHERE a = '2'");
        ReplaceOrderLine(lines, "ORDER BY \"b\"");
        QCOMPARE(lines, QStringList({"SELECT * FROM (", "select 1 a", ")", WhereMarker, "WHERE a = '2'", OrderMarker,
                                     "ORDER BY \"b\""}));
        // A search for the markers' own words leaves one marker of each.
        const QString words = "WHERE a LIKE '%" + WhereMarker + OrderMarker + "%'";
        // The WHERE line now contains the text of both markers. The next calls must match a marker
        // as a whole line; matching a part would put the ORDER BY after the WHERE line or leave
        // old clauses behind.
        ReplaceWhereLine(lines, words);
        ReplaceWhereLine(lines, "WHERE a = '3'");
        ReplaceWhereLine(lines, words);
        ReplaceOrderLine(lines, "ORDER BY \"c\"");
        QCOMPARE(lines, QStringList({"SELECT * FROM (", "select 1 a", ")", WhereMarker, words, OrderMarker,
                                     "ORDER BY \"c\""}));
    }

    void sortClause_data()
    {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QString>("commaText");
        QTest::addColumn<QString>("clause");
        // An entry with a blank is quoted in the comma text. In the clause only the name is quoted
        // and desc stays outside, while a plain lower-case name without a direction needs no
        // quotes.
        QTest::newRow("descending then ascending")
            << QStringList{"nome desc", "codigo"} << "\"nome desc\",codigo" << "\"nome\" desc,codigo";
        QTest::newRow("two descending")
            << QStringList{"a desc", "b DESC"} << "\"a desc\",\"b DESC\"" << "\"a\" desc,\"b\" DESC";
        // Without quotes PostgreSQL folds a name to lower case, so Nome would be looked up as
        // nome.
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
        // Reading the comma text back must give the same entries, so a saved order loses neither
        // names nor directions.
        QCOMPARE(FromCommaText(commaText), entries);
        QCOMPARE(AjustaOrdem(commaText), clause);
    }
};

QTEST_MAIN(TestSearchSql)
#include "tst_search_sql.moc"
