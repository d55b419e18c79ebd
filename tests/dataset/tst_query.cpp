// Queries against the real database: typed parameters, fields, display, navigation, states,
// events, old values, errors.

#include "TestDb.h"

#include "platform/dataset/DbError.h"
#include "platform/dataset/Query.h"

#include <QScopeGuard>
#include <QTest>

#include <clocale>
#include <cmath>
#include <ctime>

using namespace platform;

// Runs Query, with its parameters and fields, against a real table of three rows and checks typed
// binding, reading, display, moving, cached editing and errors. Most tests build their own Query
// on the shared m_db and use m_raw, a separate session, to see or undo what reached the server.
// Editing tests work in the query's cache and never write it to the table. Tests that do write put
// t_item back as it was, because later ones count on its three rows and their nulls. Each function
// ending in _data feeds the test of the same name, which runs once per row.
class TestQuery : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void typedParameters_data();
    void typedParameters();
    void floatKeyUsesNumericIndex();
    void typedNullResolvesPolymorphicFunction();
    void textIsStoredLiterally();
    void blobRoundTrip();

    void emptyTextBindsAsNull_data();
    void emptyTextBindsAsNull();

    void fieldsHaveTypedValues();
    void numbersReadExactly_data();
    void numbersReadExactly();
    void textAssignedToNumberFields_data();
    void textAssignedToNumberFields();
    void dateTimesInTheLocalZone_data();
    void dateTimesInTheLocalZone();
    void displayFormats_data();
    void displayFormats();

    void navigation();
    void emptyDataset();
    void locate_data();
    void locate();

    void editingStatesAndEvents_data();
    void editingStatesAndEvents();
    void oldValuesAndModifiedFlags();
    void readOnlyWithoutCachedUpdates();
    void cachedValueInBrowseState();
    void columnValueInEveryRow();

    void serverErrors_data();
    void serverErrors();
    void prepareChecksWithoutRunning();

private:
    std::unique_ptr<Database> m_db;
    PGconn *m_raw = nullptr;
};

void TestQuery::initTestCase()
{
    // Registered a second time under the users' Brazilian locale: make sure it took, or that
    // run could not show a fault of the process locale.
    if (qEnvironmentVariable("LC_ALL").startsWith("pt_BR"))
        QCOMPARE(std::localeconv()->decimal_point, ",");
    m_raw = testdb::rawConnect();
    // Row 1 has a value in each column, row 2 has a zero quantity beside nulls, and row 3 is
    // negative. This lets tests tell zero from null and check signs. Naming pg_catalog.date picks
    // PostgreSQL's own date type whatever the search path finds first.
    testdb::run(m_raw, R"(
        create table public.t_item (
          id numeric(10) primary key, nome varchar(60), qtd numeric(15,3), data pg_catalog.date,
          momento timestamp(3), ativo boolean, foto bytea, n integer);
        insert into public.t_item values
          (1, 'Parafuso', 1234.5, '2024-02-29', '2024-02-29 13:45:10.250', true, '\x0001ff', 7),
          (2, 'Arruela', 0, null, null, false, null, null),
          (3, 'Porca', -2.25, '2023-12-31', null, null, null, 3);)");
    m_db = testdb::open();
}

void TestQuery::cleanupTestCase()
{
    // Ends the tested session before the raw one. m_db would otherwise live until the test object
    // is destroyed.
    m_db.reset();
    PQfinish(m_raw);
}

// ------------------------------------------------------------------ parameters

void TestQuery::typedParameters_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("server");   // type | text, as the server received it

    // A double cannot hold 0.1 exactly. Sent as its shortest text, it arrives as the numeric 0.1
    // and not as a long tail of digits.
    QTest::newRow("float as numeric, shortest text") << "float" << QVariant(0.1) << "numeric|0.1";
    QTest::newRow("float, many digits") << "float" << QVariant(1234567.891) << "numeric|1234567.891";
    QTest::newRow("integer as bigint") << "integer" << QVariant(42) << "bigint|42";
    QTest::newRow("string as text") << "string" << QVariant("Ação, 'x'") << "text|Ação, 'x'";
    // A date is bound as a timestamp at midnight, so the server reports the timestamp type and a
    // time of 00:00:00.
    QTest::newRow("date as timestamp at midnight") << "date" << QVariant(QDate(2024, 2, 29))
                                                   << "timestamp without time zone|2024-02-29 00:00:00";
    // The server drops trailing zeros when it prints, so 250 milliseconds read back as .25.
    QTest::newRow("date-time keeps milliseconds")
        << "datetime" << QVariant(QDateTime(QDate(2024, 2, 29), QTime(13, 45, 10, 250)))
        << "timestamp without time zone|2024-02-29 13:45:10.25";
    QTest::newRow("boolean") << "boolean" << QVariant(true) << "boolean|true";
    // The length is given because the first byte is zero, which would otherwise end the string and
    // leave an empty array.
    QTest::newRow("blob as bytea") << "blob" << QVariant(QByteArray("\x00\xff", 2)) << "bytea|\\x00ff";
    // A null has no value to show its type, so the type has to travel with it. pg_typeof still
    // answers numeric here.
    QTest::newRow("null float is a numeric null") << "nullfloat" << QVariant() << "numeric|<null>";
    QTest::newRow("null date is a timestamp null") << "nulldate" << QVariant()
                                                   << "timestamp without time zone|<null>";
}

void TestQuery::typedParameters()
{
    QFETCH(QString, kind);
    QFETCH(QVariant, value);
    QFETCH(QString, server);
    Query q(m_db.get());
    // One parameter is used twice in the statement. pg_typeof reports the type the server was
    // given, and coalesce makes a null visible as text.
    q.setSql({"select pg_typeof(:p)::text || '|' || coalesce(:p::text, '<null>') r"});
    // The statement writes :p and the lookup asks for P, so parameter names match in any case.
    Param &p = q.param("P");
    // The setter decides the bound type, not the variant. Both null rows carry the same empty
    // variant and still arrive as numeric and timestamp.
    if (kind == "float") p.setAsFloat(value.toDouble());
    else if (kind == "integer") p.setAsInteger(value.toLongLong());
    else if (kind == "string") p.setAsString(value.toString());
    else if (kind == "date") p.setAsDate(value.toDate());
    else if (kind == "datetime") p.setAsDateTime(value.toDateTime());
    else if (kind == "boolean") p.setAsBoolean(value.toBool());
    else if (kind == "blob") p.setAsBlob(value.toByteArray());
    else if (kind == "nullfloat") p.setNull(FieldType::Float);
    else if (kind == "nulldate") p.setNull(FieldType::Date);
    q.open();
    QCOMPARE(q.fieldByName("r").asString(), server);
}

void TestQuery::floatKeyUsesNumericIndex()
{
    // The key is added after the rows are in, and analyze gives the planner its figures, so the
    // plan does not depend on autovacuum having run.
    testdb::run(m_raw, "create table public.t_big as select g::numeric id, 'x' || g nome "
                       "from generate_series(1, 50000) g;"
                       "alter table public.t_big add primary key (id); analyze public.t_big;");
    // With sequential scans discouraged, the planner uses the index if it can. A parameter bound
    // as a double would make the server convert the numeric column, which the index cannot serve,
    // and Seq Scan would still appear.
    m_db->execute("set enable_seqscan = off");
    Query plan(m_db.get());
    // The lines of the list are put together into one statement, and explain takes the same
    // parameter as the select would.
    plan.setSql({"explain select nome from public.t_big", " where id = :id"});
    plan.param("id").setAsFloat(4711);
    plan.open();
    QString text;
    for (plan.first(); !plan.eof(); plan.next())
        text += plan.field(0).asString() + '\n';
    // Reset before the check, because a failing QVERIFY2 leaves the function and the setting would
    // stay on the session that later tests share.
    m_db->execute("reset enable_seqscan");
    QVERIFY2(text.contains("Index") && !text.contains("Seq Scan"), qPrintable(text));

    Query q(m_db.get());
    q.setSql({"select nome from public.t_big where id = :id"});
    q.param("id").setAsFloat(4711);
    q.open();
    QCOMPARE(q.recordCount(), 1);
    QCOMPARE(q.fieldByName("NOME").asString(), QString("x4711"));
}

void TestQuery::typedNullResolvesPolymorphicFunction()
{
    // NVL and DECODE are polymorphic: an untyped null would leave the server unable to choose.
    Query q(m_db.get());
    // With a null x, nvl gives 5, and decode finds no match for 1 and takes 'outro'. With x at 1
    // the results are 1 and 'um'.
    q.setSql({"select nvl(:x, 5) r, decode(:x, 1, 'um', 'outro') d from dual"});
    q.param("x").setNull(FieldType::Float);
    q.open();
    QCOMPARE(q.fieldByName("r").asString(), QString("5"));
    QCOMPARE(q.fieldByName("d").asString(), QString("outro"));
    // Closed and opened again with the same text, so only the new value of x can change the
    // results.
    q.close();
    q.param("x").setAsFloat(1);
    q.open();
    QCOMPARE(q.fieldByName("r").asString(), QString("1"));
    QCOMPARE(q.fieldByName("d").asString(), QString("um"));
}

void TestQuery::textIsStoredLiterally()
{
    // The quote would end a string literal if the text were pasted into the statement. As a bound
    // value it is stored character by character.
    const QString evil = "'; drop table t_item; --";
    Query q(m_db.get());
    q.setSql({"insert into public.t_item (id, nome) values (:id, :nome)"});
    q.param("id").setAsFloat(10);
    q.param("nome").setAsString(evil);
    q.execSql();
    QCOMPARE(q.rowsAffected(), 1);
    QCOMPARE(testdb::scalar(m_raw, "select nome from public.t_item where id = 10"), evil);
    // The count is the three original rows and this one, which also shows that the table is still
    // there.
    QCOMPARE(testdb::scalar(m_raw, "select count(*) from public.t_item"), QString("4"));
    testdb::run(m_raw, "delete from public.t_item where id = 10");
}

void TestQuery::blobRoundTrip()
{
    // Covers each byte value from 0 to 255, including zero, quotes, the backslash and bytes that
    // are not valid UTF-8.
    QByteArray bytes;
    for (int i = 0; i < 256; ++i)
        bytes += char(i);
    Query ins(m_db.get());
    ins.setSql({"update public.t_item set foto = :foto where id = 2"});
    ins.param("foto").setAsBlob(bytes);
    ins.execSql();
    // Checks the stored length on the server first, so that a fault in writing is not mixed up
    // with one in reading.
    QCOMPARE(testdb::scalar(m_raw, "select length(foto) from public.t_item where id = 2"), QString("256"));

    Query q(m_db.get());
    q.setSql({"select foto from public.t_item where id = 2"});
    q.open();
    QVERIFY(q.fieldByName("foto").isBlob());
    QCOMPARE(q.fieldByName("foto").asBytes(), bytes);
    // Row 2 goes back to a null picture, which fieldsHaveTypedValues expects to find later.
    testdb::run(m_raw, "update public.t_item set foto = null where id = 2");
}

// The statements were written for Oracle, where '' is null.
void TestQuery::emptyTextBindsAsNull_data()
{
    QTest::addColumn<QString>("expr");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("result");

    QTest::newRow("NVL takes the default") << "nvl(:x, 'vazio')" << "" << "vazio";
    // Oracle's DECODE counts two nulls as equal, unlike the = operator, so the bound null finds
    // the first branch.
    QTest::newRow("DECODE matches null") << "decode(:x, null, 'nulo', 'outro')" << "" << "nulo";
    QTest::newRow("TO_NUMBER of nothing") << "coalesce(to_number(:x)::text, 'nulo')" << "" << "nulo";
    QTest::newRow("LPAD of nothing") << "coalesce(lpad(:x, 3, '0'), 'nulo')" << "" << "nulo";
    // A single blank is not empty and must arrive as it is. The added bar makes it visible in the
    // result.
    QTest::newRow("a blank is text") << "coalesce(:x, 'nulo') || '|'" << " " << " |";
    QTest::newRow("text is text") << "nvl(:x, 'vazio')" << "abc" << "abc";
}

void TestQuery::emptyTextBindsAsNull()
{
    QFETCH(QString, expr);
    QFETCH(QString, text);
    QFETCH(QString, result);
    Query q(m_db.get());
    q.setSql({"select " + expr + " r from dual"});
    // The test binds the empty string like any other text. No setNull is called, so turning it
    // into a null is the parameter's work.
    q.param("x").setAsString(text);
    q.open();
    QCOMPARE(q.fieldByName("r").asString(), result);
}

// ------------------------------------------------------------------ fields

void TestQuery::fieldsHaveTypedValues()
{
    Query q(m_db.get());
    q.setSql({"select * from public.t_item order by id"});
    q.open();
    QCOMPARE(q.fieldNames(), (QStringList{"id", "nome", "qtd", "data", "momento", "ativo", "foto", "n"}));
    // numeric(10) has no decimals, but it is still read as Float. Integer is for the server's
    // integer types, such as column n.
    QCOMPARE(q.fieldByName("ID").type(), FieldType::Float);
    QCOMPARE(q.fieldByName("Nome").value(), QVariant(QString("Parafuso")));
    QCOMPARE(q.fieldByName("qtd").asFloat(), 1234.5);
    // A date column gives a QDate with no time part, although date parameters travel as
    // timestamps.
    QCOMPARE(q.fieldByName("data").value(), QVariant(QDate(2024, 2, 29)));
    QCOMPARE(q.fieldByName("momento").asDateTime(), QDateTime(QDate(2024, 2, 29), QTime(13, 45, 10, 250)));
    QCOMPARE(q.fieldByName("ativo").value(), QVariant(true));
    QCOMPARE(q.fieldByName("foto").asBytes(), QByteArray("\x00\x01\xff", 3));
    QCOMPARE(q.fieldByName("n").value(), QVariant(qlonglong(7)));
    // On row 2 the same fields have to show its nulls and not keep the values of row 1.
    q.next();
    for (const char *name : {"data", "momento", "foto", "n"}) {
        QVERIFY2(q.fieldByName(name).isNull(), name);
        QCOMPARE(q.fieldByName(name).asString(), QString());
    }
    QCOMPARE(q.fieldByName("qtd").value(), QVariant(0.0));   // zero, not null
    // Two ways to ask for a field: fieldByName throws when the name is missing, and findField
    // returns null so that the caller can test for it.
    QVERIFY_THROWS_EXCEPTION(DatasetError, q.fieldByName("nao_existe"));
    QVERIFY(q.findField("nao_existe") == nullptr);
}

// Values the server writes in C form, read whatever the process locale (a Brazilian one has a
// decimal comma): the exact value, its shortest text and its display.
void TestQuery::numbersReadExactly_data()
{
    QTest::addColumn<QString>("expr");
    QTest::addColumn<double>("value");
    // Plain text has a decimal comma but no grouping, and keeps just the digits the number has.
    // The mask adds groups and fixes three decimals.
    QTest::addColumn<QString>("text");      // asString
    QTest::addColumn<QString>("shown");     // with ",0.000"

    QTest::newRow("code with decimals") << "1234.567::numeric(15,3)" << 1234.567 << "1234,567" << "1.234,567";
    QTest::newRow("half") << "1234.5::numeric" << 1234.5 << "1234,5" << "1.234,500";
    QTest::newRow("small negative") << "-0.001::numeric" << -0.001 << "-0,001" << "-0,001";
    // Fifteen significant digits, about as many as a double can always give back, so a reading
    // that loses precision on the way shows here.
    QTest::newRow("large code") << "123456789012.345::numeric" << 123456789012.345 << "123456789012,345"
                                << "123.456.789.012,345";
    QTest::newRow("float8") << "0.1::float8" << 0.1 << "0,1" << "0,100";
    // The plain text keeps an exponent for a number this large, while the mask writes out each
    // digit in groups.
    QTest::newRow("exponent from float8") << "1.5e20::float8" << 1.5e20 << "1,5e+20" << "150.000.000.000.000.000.000,000";
    QTest::newRow("integer column") << "4711::int4" << 4711.0 << "4711" << "4.711,000";
}

void TestQuery::numbersReadExactly()
{
    QFETCH(QString, expr);
    QFETCH(double, value);
    QFETCH(QString, text);
    QFETCH(QString, shown);
    Query q(m_db.get());
    q.setSql({"select " + expr + " v"});
    q.open();
    Field &v = q.fieldByName("v");
    QCOMPARE(v.value().toDouble(), value);   // the same double, not merely close
    QCOMPARE(v.asString(), text);
    v.setDisplayFormat(",0.000");
    QCOMPARE(v.displayText(), shown);

    // Written back, the server receives the same number.
    Query back(m_db.get());
    // The server makes the comparison itself, between the parameter and the original expression,
    // so no client-side formatting can hide a difference.
    back.setSql({"select (:p = " + expr + ")::text r"});
    back.param("p").setAsFloat(v.asFloat());
    back.open();
    QCOMPARE(back.fieldByName("r").asString(), QString("true"));
}

// Text assigned to a number field, by a program or through an edit: one rule (Brazilian form,
// the keypad's point, thousands groups), and an error for anything else.
void TestQuery::textAssignedToNumberFields_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVariant>("value");     // invalid: null
    QTest::addColumn<QString>("error");      // empty: none

    QTest::newRow("thousands and comma") << "qtd" << "1.234,5" << QVariant(1234.5) << "";
    QTest::newRow("comma only") << "qtd" << "1234,5" << QVariant(1234.5) << "";
    // A single point not followed by a group of three digits is taken as the decimal separator, as
    // typed on a keypad: 1234.5 is 1234.5.
    QTest::newRow("keypad point") << "qtd" << "1234.5" << QVariant(1234.5) << "";
    // A point followed by exactly three digits is a thousands separator, so 12.345 is 12345 and
    // not twelve and a fraction.
    QTest::newRow("thousands, no decimals") << "qtd" << "12.345" << QVariant(12345.0) << "";
    QTest::newRow("signed, blanks around") << "qtd" << "  -2,25 " << QVariant(-2.25) << "";
    QTest::newRow("empty is null") << "qtd" << "" << QVariant() << "";
    QTest::newRow("letters") << "qtd" << "abc" << QVariant() << "'abc' não é um valor numérico válido";
    QTest::newRow("two commas") << "qtd" << "1,2,3" << QVariant() << "'1,2,3' não é um valor numérico válido";
    // The comma already marks the decimals, so the point must separate thousands, and a group of
    // two digits is refused.
    QTest::newRow("misplaced group") << "qtd" << "1.23,4" << QVariant() << "'1.23,4' não é um valor numérico válido";
    QTest::newRow("comma alone") << "qtd" << "," << QVariant() << "',' não é um valor numérico válido";
    QTest::newRow("integer, thousands") << "n" << "1.500" << QVariant(qlonglong(1500)) << "";
    // A fraction of zero loses nothing, so 15,0 is accepted as 15, while 1,5 is refused instead of
    // being rounded.
    QTest::newRow("integer, comma zero") << "n" << "15,0" << QVariant(qlonglong(15)) << "";
    QTest::newRow("integer, fraction") << "n" << "1,5" << QVariant() << "'1,5' não é um número inteiro válido";
    QTest::newRow("integer, keypad fraction") << "n" << "1.5" << QVariant() << "'1.5' não é um número inteiro válido";
    QTest::newRow("integer, letters") << "n" << "12a" << QVariant() << "'12a' não é um valor numérico válido";
    // 1e30 can be read as a number but is far beyond a 64-bit integer, which ends near 9.2e18. The
    // message is therefore the one about integers, not the one about numbers.
    QTest::newRow("integer, out of range") << "n" << "1e30" << QVariant() << "'1e30' não é um número inteiro válido";
}

void TestQuery::textAssignedToNumberFields()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QVariant, value);
    QFETCH(QString, error);
    Query q(m_db.get());
    q.setSql({"select id, qtd, n from public.t_item where id = 1"});
    // Without cached updates the result is read-only and edit() would throw.
    q.setCachedUpdates(true);
    q.open();
    q.edit();
    Field &f = q.fieldByName(field);
    // Kept so that the failure path can prove that a refused text changes nothing.
    const QVariant before = f.value();
    try {
        f.setValue(text);
        // Reached when setValue accepted the text. If the data row expects an error, the test
        // fails here.
        QVERIFY2(error.isEmpty(), "no error");
        QCOMPARE(f.value(), value);
        // Checks validity by itself, so that an empty text has to give a null and not a zero.
        QCOMPARE(f.value().isValid(), value.isValid());
    } catch (const InputError &e) {
        QCOMPARE(e.message(), error);
        QCOMPARE(f.value(), before);   // the field keeps what it had
        QVERIFY(!f.isModified());
    }
    // The same rule for a parameter given text.
    Param p("p");
    // setNull gives the parameter its type without a value. setValue then reads the text by the
    // rule for that type, as the field does.
    p.setNull(f.type());
    if (error.isEmpty()) {
        p.setValue(text);
        QCOMPARE(p.value(), value);
    } else {
        QVERIFY_THROWS_EXCEPTION(InputError, p.setValue(text));
    }
}

// Date-times are local wall-clock times whatever the zone, also on a day of a change of offset
// (America/Sao_Paulo had daylight saving until 2019: on 2018-11-04 the clock jumped from 00:00
// to 01:00, on 2019-02-16 it went back from 24:00 to 23:00).
void TestQuery::dateTimesInTheLocalZone_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QString>("session");   // the server's zone for timestamptz output
    QTest::addColumn<QString>("expr");
    // Built while the process still has its original zone, so the test takes just the date and
    // time from it and forms a new value after the change.
    QTest::addColumn<QDateTime>("local");   // in the zone: the value a user sees
    QTest::addColumn<QString>("shown");

    const QDateTime t1(QDate(2024, 2, 29), QTime(13, 45, 10, 250));
    QTest::newRow("UTC") << QByteArray("UTC") << "UTC" << "timestamp '2024-02-29 13:45:10.25'" << t1 << "29/02/2024 13:45:10";
    QTest::newRow("Sao Paulo") << QByteArray("America/Sao_Paulo") << "UTC" << "timestamp '2024-02-29 13:45:10.25'" << t1
                               << "29/02/2024 13:45:10";
    QTest::newRow("daylight saving") << QByteArray("America/Sao_Paulo") << "UTC" << "timestamp '2018-12-01 10:00'"
                                     << QDateTime(QDate(2018, 12, 1), QTime(10, 0)) << "01/12/2018 10:00:00";
    // On this day midnight does not exist in the zone. Code that starts from midnight and adds
    // twelve hours would be an hour off.
    QTest::newRow("day the clock jumped") << QByteArray("America/Sao_Paulo") << "UTC" << "timestamp '2018-11-04 12:00'"
                                          << QDateTime(QDate(2018, 11, 4), QTime(12, 0)) << "04/11/2018 12:00:00";
    // Half an hour before the repeated hour from 23:00 to 24:00, so the local time is still
    // unambiguous.
    QTest::newRow("day the clock went back") << QByteArray("America/Sao_Paulo") << "UTC" << "timestamp '2019-02-16 22:30'"
                                             << QDateTime(QDate(2019, 2, 16), QTime(22, 30)) << "16/02/2019 22:30:00";
    // Sao Paulo is three hours behind UTC on this date: 16:45 becomes 13:45.
    QTest::newRow("with time zone, in local time")
        << QByteArray("America/Sao_Paulo") << "UTC" << "timestamptz '2024-02-29 16:45:10.25+00'" << t1 << "29/02/2024 13:45:10";
    // The session zone makes the server print an offset with minutes. 22:15 at +05:30 is 16:45 in
    // UTC and 13:45 in Sao Paulo, so ignoring the minutes would be half an hour wrong.
    QTest::newRow("with time zone, half-hour offset")
        << QByteArray("America/Sao_Paulo") << "Asia/Kolkata" << "timestamptz '2024-02-29 22:15:10.25+05:30'" << t1 << "29/02/2024 13:45:10";
    QTest::newRow("with time zone, server in Brazil")
        << QByteArray("America/Sao_Paulo") << "America/Sao_Paulo" << "timestamptz '2024-02-29 13:45:10.25-03'" << t1
        << "29/02/2024 13:45:10";
    // Daylight saving is still on at this instant, so the offset is two hours: 00:30 becomes 22:30
    // of the day before. The winter offset of three hours would give 21:30.
    QTest::newRow("with time zone, back to standard time")
        << QByteArray("America/Sao_Paulo") << "UTC" << "timestamptz '2019-02-17 00:30+00'"
        << QDateTime(QDate(2019, 2, 16), QTime(22, 30)) << "16/02/2019 22:30:00";
}

void TestQuery::dateTimesInTheLocalZone()
{
    QFETCH(QByteArray, zone);
    QFETCH(QString, session);
    QFETCH(QString, expr);
    QFETCH(QDateTime, local);
    QFETCH(QString, shown);
    const QByteArray saved = qgetenv("TZ");
    // qgetenv returns an empty array both for a variable that is not set and for one set to
    // nothing, so the difference has to be remembered separately.
    const bool hadZone = qEnvironmentVariableIsSet("TZ");
    qputenv("TZ", zone);
    // The C library keeps the zone it has read. tzset makes it look at TZ again.
    tzset();
    // A failing QCOMPARE returns at once, so the guard is what brings back the process zone and
    // the session's zone for the tests that follow.
    const auto restore = qScopeGuard([&] {
        if (hadZone)
            qputenv("TZ", saved);
        else
            qunsetenv("TZ");
        tzset();
        m_db->execute("reset time zone");
    });
    m_db->execute("set time zone '" + session + "'");
    // Built here, after the zone changed: a QDateTime reads it when constructed.
    const QDateTime expected(local.date(), local.time());

    Query q(m_db.get());
    // Three equal rows allow valueAt to read row index 2 while the current row is still 0, so a
    // row that is not current is converted too.
    q.setSql({"select " + expr + " v, 1 n from generate_series(1, 3)"});
    q.open();
    Field &v = q.fieldByName("v");
    QCOMPARE(v.asDateTime(), expected);
    QCOMPARE(v.asDateTime().date(), local.date());
    QCOMPARE(v.asDateTime().time(), local.time());
    // Compares the instant as well as the clock reading. Two values can show the same hour and
    // still lie apart if the offset was chosen wrongly.
    QCOMPARE(v.asDateTime().toMSecsSinceEpoch(), expected.toMSecsSinceEpoch());
    QCOMPARE(v.displayText(), shown);
    QCOMPARE(q.valueAt(2, 0), QVariant(expected));
    QVERIFY(q.locate("v", {expected}));

    // Written back as it was read.
    Query back(m_db.get());
    // to_char lets the server spell out what it received, so a shift in one direction cannot be
    // cancelled by the opposite one on the way back.
    back.setSql({"select to_char(:p, 'DD/MM/YYYY HH24:MI:SS.MS') r"});
    back.param("p").setAsDateTime(v.asDateTime());
    back.open();
    QCOMPARE(back.fieldByName("r").asString(), local.toString("dd/MM/yyyy HH:mm:ss.zzz"));
}

void TestQuery::displayFormats_data()
{
    QTest::addColumn<QString>("expr");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("shown");

    QTest::newRow("quantity") << "1234.5::numeric" << ",0.000" << "1.234,500";
    QTest::newRow("money on paper") << "1234.5::numeric" << ",0.00" << "1.234,50";
    QTest::newRow("millions") << "1234567.891::numeric" << ",0.000" << "1.234.567,891";
    QTest::newRow("negative") << "-2.25::numeric" << ",0.000" << "-2,250";
    // Six decimals are shown and the seventh digit is 7, so 0.1234567 is rounded up to 0,123457.
    QTest::newRow("unit value rounds") << "0.1234567::numeric" << ",0.000000" << "0,123457";
    QTest::newRow("zero") << "0::numeric" << ",0.000" << "0,000";
    // Rounded to two decimals the value is zero, and a zero is shown without the minus sign of the
    // number behind it.
    QTest::newRow("tiny negative shows no minus") << "-0.001::numeric" << ",0.00" << "0,00";
    QTest::newRow("no mask: decimal comma") << "1234.5::numeric" << "" << "1234,5";
    QTest::newRow("integer with mask") << "1234567::int4" << ",0" << "1.234.567";
    QTest::newRow("date, short format") << "date '2024-02-29'" << "" << "29/02/2024";
    // A timestamp without a time part looks like a plain date. One with a time shows both, as in
    // the next row.
    QTest::newRow("timestamp at midnight is a date") << "timestamp '2024-02-29 00:00'" << "" << "29/02/2024";
    QTest::newRow("timestamp with time") << "timestamp '2024-02-29 13:45:10'" << "" << "29/02/2024 13:45:10";
    // mm stands for the month after dd and for the minutes after hh, so one mask gives 02 and 05
    // from the same letters.
    QTest::newRow("date-time mask, mm after hh is minutes")
        << "timestamp '2024-02-09 08:05:00'" << "dd/mm/yy hh:mm" << "09/02/24 08:05";
    QTest::newRow("null shows empty") << "null::numeric" << ",0.000" << "";
}

void TestQuery::displayFormats()
{
    QFETCH(QString, expr);
    QFETCH(QString, mask);
    QFETCH(QString, shown);
    Query q(m_db.get());
    q.setSql({"select " + expr + " v"});
    q.open();
    q.fieldByName("v").setDisplayFormat(mask);
    QCOMPARE(q.fieldByName("v").displayText(), shown);
}

// ------------------------------------------------------------------ navigation

void TestQuery::navigation()
{
    Query q(m_db.get());
    q.setSql({"select id, nome from public.t_item order by id"});
    int scrolls = 0;
    // Set before open(), so that scroll events sent while opening are counted too.
    q.events.afterScroll = [&](Dataset &) { ++scrolls; };
    q.open();
    QCOMPARE(q.recordCount(), 3);
    QVERIFY(q.bof() && !q.eof());
    QCOMPARE(q.currentRow(), 0);

    QStringList seen;
    // The usual loop over a result. eof becomes true when next() is called on the last row, not on
    // reaching it, so that row is still visited.
    for (q.first(); !q.eof(); q.next())
        seen << q.fieldByName("nome").asString();
    QCOMPARE(seen, (QStringList{"Parafuso", "Arruela", "Porca"}));
    QCOMPARE(q.currentRow(), 2);   // next() past the end stays on the last row

    // Moving back clears eof and goes one row up from Porca, where the loop had stayed.
    q.prior();
    QCOMPARE(q.fieldByName("nome").asString(), QString("Arruela"));
    QVERIFY(!q.bof() && !q.eof());
    q.first();
    q.prior();
    QVERIFY(q.bof());
    QCOMPARE(q.currentRow(), 0);
    // last() sets eof at once, unlike arriving on the last row with next().
    q.last();
    QVERIFY(q.eof());
    QCOMPARE(q.fieldByName("nome").asString(), QString("Porca"));
    // A lower bound, so the test does not fix whether moves that stay on the same row send the
    // event.
    QVERIFY(scrolls >= 5);

    q.close();
    QCOMPARE(q.state(), Dataset::State::Inactive);
    // After close there is no row to read, and asking for a value is an error and not a null.
    QVERIFY_THROWS_EXCEPTION(DatasetError, q.fieldByName("nome").value());
}

void TestQuery::emptyDataset()
{
    Query q(m_db.get());
    q.setSql({"select id, nome from public.t_item where id < 0"});
    q.open();
    // With no rows both ends are true at once, so a loop that runs until eof ends before its first
    // round.
    QVERIFY(q.isEmpty() && q.bof() && q.eof());
    QCOMPARE(q.currentRow(), -1);
    // Reading a field without a current row gives null and does not throw, so bound controls can
    // show an empty result.
    QVERIFY(q.fieldByName("nome").isNull());
    q.next();
    QVERIFY(q.eof());
}

void TestQuery::locate_data()
{
    QTest::addColumn<QString>("fields");
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<int>("options");
    QTest::addColumn<int>("row");   // -1: not found, current row unchanged

    QTest::newRow("exact text") << "nome" << QVariantList{"Porca"} << 0 << 2;
    QTest::newRow("case differs") << "nome" << QVariantList{"porca"} << 0 << -1;
    QTest::newRow("case insensitive") << "nome" << QVariantList{"PORCA"} << int(Dataset::CaseInsensitive) << 2;
    QTest::newRow("partial key") << "nome" << QVariantList{"Arr"} << int(Dataset::PartialKey) << 1;
    // The field holds a floating number and the search gives an integer. They are compared by
    // value, so 3 finds the row.
    QTest::newRow("number by integer") << "id" << QVariantList{3} << 0 << 2;
    // Field names are separated by semicolons and match in any case. The values stand in the same
    // order, and each of them has to match.
    QTest::newRow("two fields") << "id;NOME" << QVariantList{2, "Arruela"} << 0 << 1;
    QTest::newRow("two fields, one wrong") << "id;nome" << QVariantList{2, "Porca"} << 0 << -1;
    // Row index 1 has no date. Unlike in SQL, a null in the search finds a null in the row.
    QTest::newRow("null matches null") << "data" << QVariantList{QVariant()} << 0 << 1;
}

void TestQuery::locate()
{
    QFETCH(QString, fields);
    QFETCH(QVariantList, values);
    QFETCH(int, options);
    QFETCH(int, row);
    Query q(m_db.get());
    q.setSql({"select id, nome, data from public.t_item order by id"});
    q.open();
    QCOMPARE(q.locate(fields, values, options), row >= 0);
    // The query starts on row 0, so a search without success must leave it there.
    QCOMPARE(q.currentRow(), row >= 0 ? row : 0);
}

// ------------------------------------------------------------------ editing

// Steps: edit insert append post cancel delete next first, set:<field>=<text>.
void TestQuery::editingStatesAndEvents_data()
{
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QStringList>("names");   // nome of every row afterwards
    QTest::addColumn<int>("row");

    const QStringList all{"Parafuso", "Arruela", "Porca"};
    // The first two events come from next. The edit itself sends no scroll events, since the
    // current row does not change.
    QTest::newRow("edit and post")
        << "next edit set:nome=Bucha post" << QStringList{"beforeScroll", "afterScroll", "beforeEdit", "afterEdit", "beforePost", "afterPost"}
        << "browse" << QStringList{"Parafuso", "Bucha", "Porca"} << 1;
    QTest::newRow("edit and cancel")
        << "edit set:nome=Bucha cancel" << QStringList{"beforeEdit", "afterEdit", "beforeCancel", "afterCancel"}
        << "browse" << all << 0;
    // newRecord comes before afterInsert, so defaults are in place when afterInsert runs. The new
    // row takes index 1 and moves Arruela down to 2.
    QTest::newRow("insert goes before the current row")
        << "next insert set:nome=Nova post"
        << QStringList{"beforeScroll", "afterScroll", "beforeInsert", "beforeScroll", "newRecord", "afterInsert", "afterScroll", "beforePost", "afterPost"}
        << "browse" << QStringList{"Parafuso", "Nova", "Arruela", "Porca"} << 1;
    QTest::newRow("append goes last")
        << "append set:nome=Nova post"
        << QStringList{"beforeInsert", "beforeScroll", "newRecord", "afterInsert", "afterScroll", "beforePost", "afterPost"}
        << "browse" << QStringList{"Parafuso", "Arruela", "Porca", "Nova"} << 3;
    // Cancel removes the row and puts Arruela back at index 1, without scroll events of its own.
    QTest::newRow("insert cancelled leaves no row")
        << "next insert set:nome=Nova cancel"
        << QStringList{"beforeScroll", "afterScroll", "beforeInsert", "beforeScroll", "newRecord", "afterInsert", "afterScroll", "beforeCancel", "afterCancel"}
        << "browse" << all << 1;
    // The index stays 0 but now belongs to Arruela, so the delete sends scroll events although the
    // number did not change.
    QTest::newRow("delete moves to the next row")
        << "delete" << QStringList{"beforeDelete", "beforeScroll", "afterDelete", "afterScroll"}
        << "browse" << QStringList{"Arruela", "Porca"} << 0;
    // Nothing follows the deleted row, so the current row becomes the new last one, index 1.
    QTest::newRow("delete of the last row moves back")
        << "next next delete"
        << QStringList{"beforeScroll", "afterScroll", "beforeScroll", "afterScroll", "beforeDelete", "beforeScroll", "afterDelete", "afterScroll"}
        << "browse" << QStringList{"Parafuso", "Arruela"} << 1;
    // The edit is posted before beforeScroll is sent, so handlers of the move already see the row
    // saved in the cache.
    QTest::newRow("scrolling posts an assigned edit")
        << "edit set:nome=Bucha next" << QStringList{"beforeEdit", "afterEdit", "beforePost", "afterPost", "beforeScroll", "afterScroll"}
        << "browse" << QStringList{"Bucha", "Arruela", "Porca"} << 1;
    // Nothing was assigned, so leaving the row drops it instead of posting an empty record. The
    // cancel already ends on row 0, and first() has no move left to report.
    QTest::newRow("scrolling cancels an untouched insert")
        << "insert first" << QStringList{"beforeInsert", "beforeScroll", "newRecord", "afterInsert", "afterScroll", "beforeCancel", "afterCancel"}
        << "browse" << all << 0;
    // The row list shows the assigned name before any post.
    QTest::newRow("still editing") << "edit set:nome=Bucha" << QStringList{"beforeEdit", "afterEdit"}
                                   << "edit" << QStringList{"Bucha", "Arruela", "Porca"} << 0;
}

void TestQuery::editingStatesAndEvents()
{
    QFETCH(QString, steps);
    QFETCH(QStringList, events);
    QFETCH(QString, state);
    QFETCH(QStringList, names);
    QFETCH(int, row);

    Query q(m_db.get());
    q.setSql({"select id, nome from public.t_item order by id"});
    q.setCachedUpdates(true);
    q.open();
    QStringList log;
    // Builds a handler that appends one event name. The log is captured by reference and the name
    // as a pointer to a string literal, which stays valid. The handlers are set after open(), so
    // opening adds nothing to the log.
    auto record = [&](const char *name) { return [&log, name](Dataset &) { log << name; }; };
    q.events.beforeEdit = record("beforeEdit");
    q.events.afterEdit = record("afterEdit");
    q.events.beforeInsert = record("beforeInsert");
    q.events.newRecord = record("newRecord");
    q.events.afterInsert = record("afterInsert");
    q.events.beforePost = record("beforePost");
    q.events.afterPost = record("afterPost");
    q.events.beforeCancel = record("beforeCancel");
    q.events.afterCancel = record("afterCancel");
    q.events.beforeDelete = record("beforeDelete");
    q.events.afterDelete = record("afterDelete");
    q.events.beforeScroll = record("beforeScroll");
    q.events.afterScroll = record("afterScroll");

    for (const QString &step : steps.split(' ')) {
        if (step == "edit") q.edit();
        else if (step == "insert") q.insert();
        else if (step == "append") q.append();
        else if (step == "post") q.post();
        else if (step == "cancel") q.cancel();
        else if (step == "delete") q.remove();
        else if (step == "next") q.next();
        else if (step == "first") q.first();
        else if (step.startsWith("set:")) {
            // For set:nome=Bucha this leaves nome and Bucha. Steps are separated by blanks, so a
            // value here cannot contain one.
            const QStringList kv = step.mid(4).split('=');
            q.fieldByName(kv[0]).setValue(kv[1]);
        }
    }
    QCOMPARE(log, events);
    // Inactive is not in the map. If a query closed by mistake, the lookup would give an empty
    // string and the comparison would fail.
    static const QMap<Dataset::State, QString> stateNames{
        {Dataset::State::Browse, "browse"}, {Dataset::State::Edit, "edit"}, {Dataset::State::Insert, "insert"}};
    QCOMPARE(stateNames.value(q.state()), state);
    QCOMPARE(q.currentRow(), row);
    QStringList shown;
    // valueAt reads rows without moving to them. A loop with next() would post the open edit and
    // spoil the last case.
    for (int r = 0; r < q.recordCount(); ++r)
        shown << q.valueAt(r, q.fieldByName("nome").index()).toString();
    QCOMPARE(shown, names);
}

void TestQuery::oldValuesAndModifiedFlags()
{
    Query q(m_db.get());
    q.setSql({"select id, nome, qtd from public.t_item order by id"});
    q.setCachedUpdates(true);
    q.open();
    // These references are used through edits, posts and inserts below. A field object stays the
    // same and shows the value of whichever row is current.
    Field &nome = q.fieldByName("nome");
    Field &qtd = q.fieldByName("qtd");

    q.edit();
    nome.setValue("Bucha");
    QCOMPARE(nome.value(), QVariant("Bucha"));
    QCOMPARE(nome.oldValue(), QVariant("Parafuso"));
    QVERIFY(nome.isModified());
    // The flag belongs to each field, while isModified() of the query tells that some field was
    // assigned in this edit.
    QVERIFY(!qtd.isModified());
    QVERIFY(q.isModified());
    qtd.setValue("1,5");   // typed in Brazilian form
    QCOMPARE(qtd.value(), QVariant(1.5));
    q.post();
    // The field's flag covers the edit in progress and is cleared by post. The row's update status
    // lasts until the cache is written or cancelled.
    QVERIFY(!nome.isModified());
    // Until the cache is committed, the old value is still the one the database holds.
    QCOMPARE(nome.oldValue(), QVariant("Parafuso"));
    QCOMPARE(q.updateStatus(), UpdateStatus::Modified);
    QVERIFY(q.updatesPending());

    // Defaults of the new-record event are not edits; what the after-insert event sets is.
    q.events.newRecord = [](Dataset &d) { d.fieldByName("qtd").setValue(0); };
    q.events.afterInsert = [](Dataset &d) { d.fieldByName("id").setValue(99); };
    q.append();
    QVERIFY(!qtd.isModified());
    QCOMPARE(qtd.value(), QVariant(0.0));
    QVERIFY(q.fieldByName("id").isModified());
    // A new row has no stored version, so its old values are null.
    QVERIFY(nome.oldValue().isNull());
    q.cancel();
    QCOMPARE(q.recordCount(), 3);

    // An edit that assigns the same values leaves nothing to write.
    q.last();
    q.edit();
    nome.setValue("Porca");
    q.post();
    QCOMPARE(q.updateStatus(), UpdateStatus::Unmodified);
}

void TestQuery::readOnlyWithoutCachedUpdates()
{
    Query q(m_db.get());
    q.setSql({"select id, nome from public.t_item order by id"});
    q.open();
    // The difference from the other editing tests is the missing setCachedUpdates call.
    QVERIFY(!q.canModify());
    QVERIFY_THROWS_EXCEPTION(DatasetError, q.edit());
    QVERIFY_THROWS_EXCEPTION(DatasetError, q.insert());
    QVERIFY_THROWS_EXCEPTION(DatasetError, q.remove());
    // The query is in browse state, so a direct assignment is refused as well.
    QVERIFY_THROWS_EXCEPTION(DatasetError, q.fieldByName("nome").setValue("x"));
    QCOMPARE(q.state(), Dataset::State::Browse);
    QCOMPARE(q.recordCount(), 3);
}

void TestQuery::cachedValueInBrowseState()
{
    Query q(m_db.get());
    q.setSql({"select id, nome, qtd from public.t_item order by id"});
    q.setCachedUpdates(true);
    q.open();
    q.next();
    // Changes the value in the cached row without an edit: the state remains Browse and no update
    // becomes pending.
    q.setCachedValue("NOME", "Arruela lisa");
    QCOMPARE(q.state(), Dataset::State::Browse);
    QCOMPARE(q.fieldByName("nome").asString(), QString("Arruela lisa"));
    QVERIFY(!q.updatesPending());
    // Leaving the row and coming back shows that the value is stored with the row and not just
    // held by the field.
    q.first();
    q.next();
    QCOMPARE(q.fieldByName("nome").asString(), QString("Arruela lisa"));
    // Also on a row with a cached change, without disturbing the change.
    q.edit();
    q.fieldByName("qtd").setValue(5);
    q.post();
    // The row already has a pending quantity of 5. The new name must neither replace that change
    // nor clear the Modified status.
    q.setCachedValue("nome", "Outra");
    QCOMPARE(q.fieldByName("qtd").asFloat(), 5.0);
    QCOMPARE(q.updateStatus(), UpdateStatus::Modified);
    QCOMPARE(q.fieldByName("nome").asString(), QString("Outra"));
}

// A whole column set in the cache (what a routine wrote into every row): every row read from the
// database shows it, as its current and its original value, also rows with a change, deleted
// rows that come back and rows never looked at; rows inserted in the cache keep theirs; no
// change is made pending, and reading the rows again shows the database's values.
void TestQuery::columnValueInEveryRow()
{
    Query q(m_db.get());
    q.setSql({"select id, nome, qtd from public.t_item order by id"});
    q.setCachedUpdates(true);
    q.open();
    q.edit();
    q.fieldByName("qtd").setValue(5);
    q.post();                          // row 1: changed
    q.last();
    q.remove();                        // row 3: deleted
    q.append();
    q.fieldByName("id").setValue(9);
    q.fieldByName("nome").setValue("Bucha");
    q.post();                          // row 9: new
    // The cache now holds a changed row, a deleted one and a new one. Row 2 is current when the
    // column is set and has not been touched.
    q.first();
    q.next();
    QCOMPARE(q.fieldByName("id").asInteger(), 2);
    q.setColumnValue("NOME", "Sem nome");
    QCOMPARE(q.state(), Dataset::State::Browse);

    QStringList nomes, antigos;
    for (q.first(); !q.eof(); q.next()) {
        nomes << q.fieldByName("id").asString() + "=" + q.fieldByName("nome").asString();
        // The old value is collected too, because setting the column also replaces the original
        // that a later cancel returns to.
        antigos << q.fieldByName("nome").oldValue().toString();
    }
    QCOMPARE(nomes, (QStringList{"1=Sem nome", "2=Sem nome", "9=Bucha"}));
    // The new row has no original, so its old name is empty.
    QCOMPARE(antigos, (QStringList{"Sem nome", "Sem nome", ""}));
    q.first();
    QCOMPARE(q.fieldByName("qtd").asFloat(), 5.0);
    QCOMPARE(q.updateStatus(), UpdateStatus::Modified);
    // Drops row 9, brings row 3 back and returns the quantity of row 1 to 1234.5. The names stay,
    // because they were written into the originals.
    q.cancelUpdates();
    nomes.clear();
    for (q.first(); !q.eof(); q.next())
        nomes << q.fieldByName("id").asString() + "=" + q.fieldByName("nome").asString() + "/"
                     + QString::number(q.fieldByName("qtd").asFloat());
    QCOMPARE(nomes, (QStringList{"1=Sem nome/1234.5", "2=Sem nome/0", "3=Sem nome/-2.25"}));
    QVERIFY(!q.updatesPending());
    q.close();
    q.open();
    // A fresh read replaces the cache, so the name set for the column is gone and the table's own
    // returns.
    QCOMPARE(q.fieldByName("nome").asString(), QString("Parafuso"));
}

// ------------------------------------------------------------------ errors

void TestQuery::serverErrors_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("sqlState");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("detail");
    QTest::addColumn<QString>("hint");

    // The id is the key of row 1, so the server names the constraint in the message and the key
    // values in the detail. Later rows without a detail check that the field is then empty.
    QTest::newRow("duplicate key") << "insert into public.t_item (id, nome) values (1, 'x')" << "23505"
                                   << "duplicate key value violates unique constraint \"t_item_pkey\""
                                   << "Key (id)=(1) already exists." << "";
    QTest::newRow("syntax") << "selec 1" << "42601" << "syntax error at or near \"selec\"" << "" << "";
    QTest::newRow("missing table") << "select * from public.nao_existe" << "42P01"
                                   << "relation \"public.nao_existe\" does not exist" << "" << "";
    QTest::newRow("division by zero") << "select 1/0" << "22012" << "division by zero" << "" << "";
    // An anonymous block raises its own error with detail, hint and code, the way a stored routine
    // reports to its caller. Each part has to arrive in its own field.
    QTest::newRow("raised by a routine, every field")
        << "do $$ begin raise exception 'Saldo insuficiente' using detail = 'Material 42', "
           "hint = 'Verifique o estoque', errcode = 'P0001'; end $$"
        << "P0001" << "Saldo insuficiente" << "Material 42" << "Verifique o estoque";
}

void TestQuery::serverErrors()
{
    QFETCH(QString, sql);
    QFETCH(QString, sqlState);
    QFETCH(QString, message);
    QFETCH(QString, detail);
    QFETCH(QString, hint);
    Query q(m_db.get());
    q.setSql({sql});
    try {
        // execSql is used for the selects as well, since what matters here is the error and not a
        // result.
        q.execSql();
        QFAIL("no error");
    } catch (const DbError &e) {
        QCOMPARE(e.sqlState(), sqlState);
        QCOMPARE(e.message(), message);
        QCOMPARE(e.detail(), detail);
        QCOMPARE(e.hint(), hint);
        // text() is the full report in the form psql prints it, with two blanks after the label,
        // while message() is the bare sentence.
        QVERIFY2(e.text().startsWith("ERROR:  " + message), qPrintable(e.text()));
        if (!detail.isEmpty())
            QVERIFY(e.text().contains("DETAIL:  " + detail));
        QCOMPARE(QString::fromUtf8(e.what()), e.text());
    }
    QVERIFY(!m_db->inTransaction());   // auto-commit: a failed statement leaves no open block
}

void TestQuery::prepareChecksWithoutRunning()
{
    Query q(m_db.get());
    q.setSql({"insert into public.t_item (id, nao_existe) values (:id, 1)"});
    q.param("id").setAsFloat(50);
    try {
        // The server checks names while preparing, so the missing column is reported as 42703
        // before anything is run.
        q.prepare();
        QFAIL("prepared a statement naming a missing column");
    } catch (const DbError &e) {
        QCOMPARE(e.sqlState(), QString("42703"));
    }
    // A failed prepare must not leave the query marked as ready, or a later run would rely on a
    // statement the server does not have.
    QVERIFY(!q.isPrepared());

    q.setSql({"insert into public.t_item (id, nome) values (:id, 'preparada')"});
    q.prepare();
    QVERIFY(q.isPrepared());
    // The other session finds no row with id 50: preparing checks the statement but does not run
    // it.
    QCOMPARE(testdb::scalar(m_raw, "select count(*) from public.t_item where id = 50"), QString("0"));
    q.execSql();   // the value set before the statement changed is kept
    // Finding the row by id 50 also proves that the parameter value outlived the change of text,
    // since both statements name it :id.
    QCOMPARE(testdb::scalar(m_raw, "select nome from public.t_item where id = 50"), QString("preparada"));
    testdb::run(m_raw, "delete from public.t_item where id = 50");
}

// Queries and fields need no widgets, so a core application without a display is enough.
QTEST_GUILESS_MAIN(TestQuery)
#include "tst_query.moc"
