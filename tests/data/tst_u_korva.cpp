// The shared database routines, on the suite's own database.
#include "../support/Idioma.h"
#include "../support/ModuleDatabase.h"

#include "data/U_Datamodule_Library.h"
#include "data/U_KORVA.h"
#include "platform/dataset/Query.h"
#include "platform/dataset/UpdateSql.h"

#include <QtTest>

#include <dlfcn.h>
#include <sys/utsname.h>

using namespace korva;

// The computer name: the code reads it from the system (uname(2), through Qt); this one answers
// with the name a case sets, and with the real call's answer otherwise.
static QByteArray nomeDoComputador;

// A definition in the program is found ahead of the C library's, so Qt's call lands here.
// RTLD_NEXT asks for the definition after this one; calling uname by its name would recurse
// without end.
extern "C" int uname(struct utsname *buf) noexcept
{
    using Real = int (*)(struct utsname *);
    static const Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "uname"));
    const int r = real(buf);
    // Only the node name is replaced, and only after a successful call. qstrncpy cuts a long name
    // to the buffer and always ends it with a zero.
    if (r == 0 && !nomeDoComputador.isEmpty())
        qstrncpy(buf->nodename, nomeDoComputador.constData(), sizeof buf->nodename);
    return r;
}

// The database and the data module are set up once for all tests, so state carries over from one
// to the next. The tests that change the company, the language, the session rows or the tables
// therefore put them back: company 1, language 1, no session rows, no t_reg.
class TestUKorva : public QObject, private ModuleDatabase {
    Q_OBJECT

    QString sql(const QString &s) { return testdb::scalar(raw, s); }

private slots:
    void initTestCase()
    {
        setUp();
    }
    void cleanupTestCase()
    {
        tearDown();
    }

    // Zero and negative numbers stand for all companies, while a positive number without a company
    // gives an empty name and no error.
    void nomeEmpresa_data()
    {
        QTest::addColumn<double>("empresa");
        QTest::addColumn<QString>("nome");
        QTest::newRow("zero") << 0.0 << "<Todas>";
        QTest::newRow("negative") << -1.0 << "<Todas>";
        QTest::newRow("unknown") << 999.0 << "";
        // letters a to z only: accented letters stay as they are
        QTest::newRow("company 1") << 1.0 << "KORVA DEMONSTRAçãO INDúSTRIA E COMéRCIO LTDA";
    }
    void nomeEmpresa()
    {
        QFETCH(double, empresa);
        QFETCH(QString, nome);
        QCOMPARE(NomeEmpresa(empresa), nome);
    }

    // The texts the routines make up themselves follow the language; a company's name does not.
    void textsInTheLanguage_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("texts");   // all companies, a missing sequence, company 1
        const QString empresa1 = "KORVA DEMONSTRAçãO INDúSTRIA E COMéRCIO LTDA";
        QTest::newRow("es") << 2 << QStringList{"<Todas>", "¡La secuencia KORVA_MAT.SQ_NAO_EXISTE no existe!", empresa1};
        QTest::newRow("en") << 3 << QStringList{"<All>", "Sequence KORVA_MAT.SQ_NAO_EXISTE does not exist!", empresa1};
    }
    void textsInTheLanguage()
    {
        QFETCH(int, language);
        QFETCH(QStringList, texts);
        usaIdioma(*dm->siLangDispatcher_Main, language);
        // Stays empty if no error is raised, and the comparison below then fails. A QFAIL here
        // would return with the language still changed.
        QString falha;
        try {
            ProximoSequencial("KORVA_MAT.SQ_NAO_EXISTE");
        } catch (const std::exception &e) {
            falha = QString::fromUtf8(e.what());
        }
        const QStringList seen{NomeEmpresa(0), falha, NomeEmpresa(1)};
        // The language goes back before the comparison, because a failing QCOMPARE returns at once
        // and would leave the later tests in Spanish or English.
        usaIdioma(*dm->siLangDispatcher_Main, 1);
        QCOMPARE(seen, texts);
    }

    void empresaAtualFollowsTheSession()
    {
        dm->SetEmpresa(2);
        QCOMPARE(EmpresaAtual(), QVariant(2));
        dm->SetEmpresa(1);
        QCOMPARE(EmpresaAtual(), QVariant(1));
    }

    void logotipo()
    {
        dm->SetEmpresa(1);
        const QImage logo = LogotipoEmpresa();
        QCOMPARE(logo.size(), QSize(120, 40));
        dm->SetEmpresa(2);   // no logo stored
        // A company without a logo gives a null image, not an error.
        QVERIFY(LogotipoEmpresa().isNull());
        dm->SetEmpresa(1);
    }

    void usuarioEServidor()
    {
        QCOMPARE(UsuarioBanco(), qEnvironmentVariable("KORVA_PGSUPERUSER"));
        const QDateTime servidor = DataHoraServidor();
        // The server's time comes in whole seconds, so a small difference is normal even between
        // equal clocks; the margin also covers the query itself.
        QVERIFY(qAbs(servidor.secsTo(QDateTime::currentDateTime())) < 5);
        QCOMPARE(servidor.time().msec(), 0);
    }

    void proximoSequencial()
    {
        // The blanks around the name are dropped: both calls draw from the same sequence, so the
        // second number is one above the first. The message further down also shows the name
        // without them.
        const double a = ProximoSequencial("  KORVA_MAT.SQ_BALANCO  ");
        QCOMPARE(ProximoSequencial("KORVA_MAT.SQ_BALANCO"), a + 1);
        try {
            ProximoSequencial("  KORVA_MAT.SQ_NAO_EXISTE ");
            QFAIL("no error");
        } catch (const std::exception &e) {
            QCOMPARE(QString::fromUtf8(e.what()), QString("Sequence KORVA_MAT.SQ_NAO_EXISTE não existe!"));
        }
        // Inside a failed transaction PostgreSQL refuses further statements, and sql() would
        // return an "<error: ...>" text instead of 1.
        QCOMPARE(sql("select 1"), QString("1"));   // the connection is still usable
    }

    void buscaValor_data()
    {
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("chave");
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<QString>("condicao");
        // An invalid QVariant here means that no value is found.
        QTest::addColumn<QVariant>("esperado");
        QTest::newRow("text key") << "Korva_Mat.Unidade_Medida" << "descricao" << "codigo_unidade_medida"
                                  << QVariant("CX") << "" << QVariant("Caixa");
        QTest::newRow("number key") << "Korva_Mat.v_Almoxarifado" << "nome" << "codigo_almoxarifado"
                                    << QVariant(2.0) << "" << QVariant("Almoxarifado de Manutenção");
        QTest::newRow("inactive not in view") << "Korva_Mat.v_Almoxarifado" << "nome" << "codigo_almoxarifado"
                                              << QVariant(3) << "" << QVariant();
        QTest::newRow("null key") << "Korva_Mat.v_Almoxarifado" << "nome" << "codigo_almoxarifado"
                                  << QVariant() << "" << QVariant();
        // The condition is added to the key, not put in its place: warehouse 1 is asked for within
        // company 2 and nothing matches.
        QTest::newRow("condition") << "Korva_Mat.Almoxarifado" << "nome" << "codigo_almoxarifado"
                                   << QVariant(1) << "codigo_empresa = 2" << QVariant();
        QTest::newRow("apostrophe is a value") << "Korva_Mat.Unidade_Medida" << "descricao" << "codigo_unidade_medida"
                                               << QVariant("'; drop table korva_mat.material; --") << "" << QVariant();
    }
    void buscaValor()
    {
        QFETCH(QString, tabela);
        QFETCH(QString, campo);
        QFETCH(QString, chave);
        QFETCH(QVariant, valor);
        QFETCH(QString, condicao);
        QFETCH(QVariant, esperado);
        const QVariant r = BuscaValor(tabela, campo, chave, valor, condicao);
        // Validity is compared first, because an invalid QVariant also reads as an empty text and
        // would pass for an empty value.
        QCOMPARE(r.isValid(), esperado.isValid());
        if (esperado.isValid())
            QCOMPARE(r.toString(), esperado.toString());
        // Repeated for every row: the material table must still be whole after the key that
        // contains SQL, which shows it was handled as a value.
        QCOMPARE(sql("select count(*) from korva_mat.material"), QString("312"));
    }

    // Reading uses the rows up. The two with the *BDE* prefix come back without it, USER NAME
    // ahead of LANGUAGE although inserted after it, and are deleted; a second call returns
    // nothing. The row OUTRO has no prefix and stays until the test removes it.
    void parametrosSessao()
    {
        sql("insert into korva.korva_session (name, c_value, n_value) values "
            "('*BDE*LANGUAGE', '2', 2), ('*BDE*USER NAME', 'ADMIN', 1), ('OUTRO', 'x', 0)");
        QCOMPARE(ParametrosSessao(), QString("USER NAME=ADMIN\nLANGUAGE=2"));
        QCOMPARE(sql("select count(*) from korva.korva_session where name like '*BDE*%'"), QString("0"));
        QCOMPARE(sql("select count(*) from korva.korva_session"), QString("1"));
        QCOMPARE(ParametrosSessao(), QString());
        sql("delete from korva.korva_session");
    }

    // A usable ClientName wins over the computer name and is only put in upper case. The refused
    // ones fall back to the computer name, cut at the first dot: balanca-07.filial.local gives
    // BALANCA-07. Four blanks are long enough but still refused, unlike " est02 ", which keeps its
    // blanks.
    void nomeMaquinaCliente_data()
    {
        QTest::addColumn<QVariant>("clientName");
        QTest::addColumn<QString>("computador");
        QTest::addColumn<QString>("esperado");
        const QString balanca = "balanca-07.filial.local";
        QTest::newRow("unset") << QVariant() << balanca << "BALANCA-07";
        QTest::newRow("Console") << QVariant("Console") << balanca << "BALANCA-07";
        QTest::newRow("MS Sans Serif") << QVariant("MS Sans Serif") << balanca << "BALANCA-07";
        QTest::newRow("three characters") << QVariant("ab1") << balanca << "BALANCA-07";
        QTest::newRow("question mark") << QVariant("esta??o") << balanca << "BALANCA-07";
        QTest::newRow("y diaeresis") << QVariant(QString("estaÿao")) << balanca << "BALANCA-07";
        QTest::newRow("blanks only") << QVariant("    ") << balanca << "BALANCA-07";
        // The name has 22 characters and no dot; the first 15 end in "-ce".
        QTest::newRow("computer name cut to 15 characters") << QVariant() << "almoxarifado-central-2" << "ALMOXARIFADO-CE";
        QTest::newRow("computer name: letters a to z only") << QVariant() << "estação" << "ESTAçãO";
        QTest::newRow("terminal client") << QVariant("estacao01") << balanca << "ESTACAO01";
        QTest::newRow("kept untrimmed") << QVariant(" est02 ") << balanca << " EST02 ";
        QTest::newRow("console is case-sensitive") << QVariant("console") << balanca << "CONSOLE";
    }
    void nomeMaquinaCliente()
    {
        QFETCH(QVariant, clientName);
        QFETCH(QString, computador);
        QFETCH(QString, esperado);
        if (clientName.isValid())
            qputenv("ClientName", clientName.toString().toUtf8());
        else
            qunsetenv("ClientName");
        nomeDoComputador = computador.toUtf8();
        const QString nome = NomeMaquinaCliente();
        // Both the made-up name and the variable are cleared before the comparison, so a failing
        // row does not pass them on to later tests.
        nomeDoComputador.clear();
        qunsetenv("ClientName");
        QCOMPARE(nome, esperado);
    }

    // The set-up writes the demo's reader row for this machine by the module's own rule.
    void demoReaderRowIsThisStation()
    {
        // With no ClientName and no made-up name set, the answer is this machine's real name, the
        // one the set-up would have used.
        qunsetenv("ClientName");
        QString estacao = NomeMaquinaCliente();
        // The name goes into the statement as a literal, so an apostrophe in it has to be doubled.
        estacao.replace('\'', "''");
        QCOMPARE(sql("select tipo_leitor from korva_pcp.parametro_balanca where estacao = '" + estacao
                     + "' and codigo_empresa = 1"),
                 QString("L"));
    }

    // Walks one query through its states: no query, closed and browsing count as unchanged, and
    // after that the field values decide. Both edits end in cancel and nothing is applied, so the
    // update statements are never run.
    void registroAlterado()
    {
        sql("create table t_reg (id numeric primary key, nome varchar(20), qtd numeric, foto bytea)");
        sql("insert into t_reg values (1, 'A', 1.0, null)");
        platform::Query q(&Data_Base());
        platform::UpdateSql upd;
        upd.setModifySql({"update t_reg set nome = :nome, qtd = :qtd, foto = :foto where id = :OLD_id"});
        upd.setInsertSql({"insert into t_reg values (:id, :nome, :qtd, :foto)"});
        q.setSql({"select * from t_reg"});
        q.setCachedUpdates(true);
        q.setUpdateObject(&upd);
        QVERIFY(!RegistroAlterado(nullptr));
        QVERIFY(!RegistroAlterado(&q));   // closed
        q.open();
        QVERIFY(!RegistroAlterado(&q));   // browse

        q.edit();
        QVERIFY(!RegistroAlterado(&q));
        q.fieldByName("nome").setValue("B");
        QVERIFY(RegistroAlterado(&q));
        q.fieldByName("nome").setValue("A");
        QVERIFY2(!RegistroAlterado(&q), "changed and changed back");
        q.fieldByName("qtd").setValue(1);
        QVERIFY2(!RegistroAlterado(&q), "1 and 1.0 read the same");
        // The name and the quantity read as stored again by now, so the blob alone makes the
        // difference, although the value assigned to the null field is empty.
        q.fieldByName("foto").setValue(QByteArray());
        QVERIFY2(RegistroAlterado(&q), "a blob counts when assigned");
        q.cancel();

        q.insert();
        QVERIFY2(!RegistroAlterado(&q), "an inserted record with every field null");
        // A new record is measured against null, so even a 0 counts as a change.
        q.fieldByName("qtd").setValue(0);
        QVERIFY(RegistroAlterado(&q));
        q.cancel();
        sql("drop table t_reg");
    }
};

QTEST_MAIN(TestUKorva)
#include "tst_u_korva.moc"
