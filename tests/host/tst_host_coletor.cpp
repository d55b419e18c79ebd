// From the host, as a user of the ERP: started with --coletor, its menu runs the count detail
// window's hidden import and export on the count selected in the count list, in text and dBASE
// formats with the demo layouts. The module is the shared library the host loads; its dialogs
// are answered on screen (offscreen), found by their object names and kinds.

#include "../support/ModalWatch.h"
#include "ColetorMenu.h"
#include "HostConnection.h"
#include "HostWindow.h"
#include "ModuleLoader.h"

#include "ArquivoColetor.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <libpq-fe.h>

namespace {

QString env(const char *n) { return qEnvironmentVariable(n); }

// PQconnectdb returns a connection object even when the login fails, so the caller has to test
// PQstatus before using it and release it with PQfinish in either case.
PGconn *superusuario()
{
    const QString info = QString("host='%1' port='%2' dbname='%3' user='%4'")
                             .arg(env("PGHOST"), env("PGPORT"), env("KORVA_TEST_DB"), env("KORVA_PGSUPERUSER"));
    return PQconnectdb(info.toUtf8().constData());
}

// Gives the first column of the first row as text. A failed statement gives the server's message
// instead, so a comparison that goes wrong prints the SQL error. No rows, or a NULL value, give an
// empty string.
QString scalar(PGconn *c, const QString &sql)
{
    PGresult *r = PQexec(c, sql.toUtf8().constData());
    QString v = PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) ? QString::fromUtf8(PQgetvalue(r, 0, 0))
                                                                      : QString::fromUtf8(PQresultErrorMessage(r));
    PQclear(r);
    return v;
}

// Texts are compared exactly, accelerator marks included, so "&Coletor" matches and "Coletor" does
// not. Null means that the menu or the item is absent, which the tests also use as a proof of
// absence.
QAction *acao(QMenuBar *barra, const QString &menu, const QString &item)
{
    for (QAction *m : barra->actions())
        if (m->text() == menu && m->menu())
            for (QAction *a : m->menu()->actions())
                if (a->text() == item)
                    return a;
    return nullptr;
}

// Answers the module's modal windows as they come up: the layout choice picks `layout`, the
// file dialog takes `arquivo`, a question is answered Yes, a message OK, the detail window is
// closed once the command has ended. Every text shown is kept.
struct Usuario {
    // Matched as text against column 1 of the layout grid.
    int layout = 0;
    QString arquivo;
    // Also serves as state: the last entry tells atende() whether the detail window is up before
    // the command or after it.
    QStringList textos;
    bool detalheFechado = false;
    // A modal dialog runs its own event loop, in which this timer keeps firing, so answers arrive
    // while the triggering call is still blocked. As a member it stops together with the object
    // its lambda points to.
    QTimer timer;
    QElapsedTimer relogio;

    Usuario()
    {
        relogio.start();
        QObject::connect(&timer, &QTimer::timeout, [this] { atende(); });
        timer.start(30);
    }
    // Handles at most one window per tick. Modal windows can be stacked, and activeModalWidget
    // gives the topmost, so the windows beneath are reached on later ticks.
    void atende()
    {
        QWidget *w = QApplication::activeModalWidget();
        if (!w)
            return;

        if (auto *box = qobject_cast<QMessageBox *>(w)) {
            textos << box->text();
            // Yes comes before OK, so a question is confirmed. A box with neither button is ended
            // with result 0, or it would block the command.
            QAbstractButton *b = box->button(QMessageBox::Yes) ? box->button(QMessageBox::Yes) : box->button(QMessageBox::Ok);
            if (b)
                b->click();
            else
                box->done(0);
        } else if (auto *f = qobject_cast<QFileDialog *>(w)) {
            // The folder is noted before anything is typed, so the caller can check where the
            // dialog opened.
            textos << "[arquivo em " + f->directory().absolutePath() + "]";
            if (auto *nome = f->findChild<QLineEdit *>("fileNameEdit"))
                nome->setText(arquivo);   // as typed: the dialog's listing fills in later
            // accept() is protected in QFileDialog and public in QDialog. The cast only opens
            // access: the call is virtual and still runs the file dialog's own version.
            static_cast<QDialog *>(f)->accept();
        } else if (w->objectName() == "F_PesquisaGlobal2") {
            auto *grade = w->findChild<QTableView *>("DBGrid1");
            // If no row carries the wanted number, the grid's current row stays as it was and OK
            // is clicked all the same.
            for (int r = 0; grade && r < grade->model()->rowCount(); ++r)
                if (grade->model()->index(r, 1).data().toString() == QString::number(layout))
                    grade->setCurrentIndex(grade->model()->index(r, 0));
            textos << "[layout]";
            w->findChild<QAbstractButton *>("B_OK")->click();
        } else if (w->objectName() == "F_Contagem_Balanco_Detalhe") {
            // up before the command and again after it: closed once the command has ended, or
            // when it never says so (a failure), after a deadline, so that the test goes on
            if (!textos.isEmpty() && textos.last().contains("Concluída")) {
                w->findChild<QAbstractButton *>("B_Sair")->click();
                detalheFechado = true;
            } else if (relogio.elapsed() > 60000) {
                // The added entry takes the last place in the list, so a comparison with the
                // expected closing message fails and shows why. The 60 seconds count from the
                // construction of this object and stay below the 90 seconds comando() waits.
                textos << "[detalhe fechado pelo teste: o comando não terminou]";
                w->findChild<QAbstractButton *>("B_Sair")->click();
                detalheFechado = true;
            }
        } else {
            // An unexpected window is closed to keep the run moving, and its name in the list
            // makes an exact comparison of the texts fail.
            textos << "[" + w->objectName() + "]";
            w->close();
        }
    }
};

} // namespace

// The slots run in the order they are declared, and they depend on it: menuSoComAChave creates the
// window the later ones use, and semAListaAberta has to run before importaEExportaDoHost opens the
// count list.
class TestHostColetor : public QObject {
    Q_OBJECT
    PGconn *olho = nullptr;
    // Set as the collector folder in the parameters table, so the dialogs open here and the
    // exports land here. Its contents are deleted with the object.
    QTemporaryDir pasta;
    HostConnection conexao;
    ModuleLoader modulo;
    HostConnection::Settings ajustes;
    std::unique_ptr<HostWindow> janela;

    QString sql(const QString &s) { return scalar(olho, s); }
    // The visibility test skips a list window that still exists but is closed or hidden.
    QWidget *lista()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == "F_Contagem_Balanco" && w->isVisible())
                return w;
        return nullptr;
    }
    // Runs a command of the Coletor menu and waits until the user closed the detail window.
    QStringList comando(const QString &item, int layout, const QString &arquivo = {})
    {
        // A new object for each command starts with no texts, an open flag and a fresh deadline.
        // It must exist before trigger(), because its timer is what answers dialogs that block
        // that call.
        Usuario usuario;
        usuario.layout = layout;
        usuario.arquivo = arquivo;
        QAction *a = acao(janela->menuBar(), "&Coletor", item);
        // Returned as a text list, so the caller's comparison fails with the name of the missing
        // item.
        if (!a)
            return {"no menu item " + item};
        a->trigger();
        // The wait's result is not needed: after a timeout the texts gathered so far go back to
        // the caller, and their comparison fails.
        QTest::qWaitFor([&] { return usuario.detalheFechado; }, 90000);
        return usuario.textos;
    }

private slots:
    void initTestCase()
    {
        olho = superusuario();
        QCOMPARE(PQstatus(olho), CONNECTION_OK);
        // Both statements go in one PQexec call, which the server runs as a single transaction:
        // either both take effect or neither does. The far-off date makes count 90 the newest.
        PQclear(PQexec(olho, QString("update korva_ven.parametros set pasta_destino_coletor = '%1' where codigo_empresa = 1;"
                                     "insert into korva_mat.balanco (sequencial_balanco, numero_contagem, data, "
                                     "codigo_almoxarifado, codigo_usuario, atualiza_estoque, situacao) values "
                                     "(90, 90, '2099-01-01', 1, 'ADMIN', 1, 0)")
                                 .arg(pasta.path())
                                 .toUtf8()));
        ajustes.host = env("PGHOST");
        ajustes.port = env("PGPORT");
        ajustes.database = env("KORVA_TEST_DB");
        ajustes.user = "ADMIN";
        ajustes.password = env("KORVA_ADMIN_PASSWORD");
        QVERIFY2(conexao.open(ajustes), qPrintable(conexao.errorText()));
        QVERIFY2(modulo.load(KORVA_MODULE_PATH), qPrintable(modulo.errorText()));
        QVERIFY(conexao.writeSessionRows(ajustes));
        modulo.dbSync(conexao.handle());
    }
    void cleanupTestCase()
    {
        // The window was built on the connection and the module, and the module was given the
        // connection's handle, so they go in this order: window, module, connection.
        janela.reset();
        modulo.unload();
        conexao.close();
        PQfinish(olho);
    }

    void menuSoComAChave()
    {
        HostWindow semChave(conexao, ajustes, modulo);
        QVERIFY(!acao(semChave.menuBar(), "&Coletor", "&Importar arquivo na contagem selecionada"));
        // The fourth argument is what brings the menu. This window is kept in the member for the
        // slots that follow.
        janela = std::make_unique<HostWindow>(conexao, ajustes, modulo, true);
        janela->show();
        QVERIFY(acao(janela->menuBar(), "&Coletor", "&Importar arquivo na contagem selecionada"));
        QVERIFY(acao(janela->menuBar(), "&Coletor", "&Exportar arquivo da contagem selecionada"));
        QVERIFY(acao(janela->menuBar(), "&Coletor", QString::fromUtf8("Importações da contagem &selecionada...")));
    }

    void semAListaAberta()
    {
        bool caixa = false;
        ModalWatch watch([&](QWidget *w) {
            if (auto *box = qobject_cast<QMessageBox *>(w)) {
                caixa = true;
                box->accept();
            }
        });
        // Called directly instead of through the menu, so that the refusal can be read from the
        // return value. The flag then shows that the window that came up was a message box and not
        // some other dialog.
        QVERIFY(!coletor::executa("B_Importar", janela.get()));
        QVERIFY(watch.seen);
        QVERIFY(caixa);
    }

    void importaEExportaDoHost()
    {
        acao(janela->menuBar(), "&Materiais", "Balanço de Materiais (janela &independente)")->trigger();
        QVERIFY(QTest::qWaitFor([this] { return lista() != nullptr; }, 10000));

        // text, demo layout 1, into the newest count (90, selected first in the list)
        QFile texto(pasta.filePath("INVENTARIO.TXT"));
        QVERIFY(texto.open(QIODevice::WriteOnly));
        // The quantities carry two implied decimals: 000000500 for material 1 is stored as 5, and
        // 000001200 for material 4 as 12. The H line counts as a record too, hence three read and
        // three applied.
        texto.write("H15122026\r\nI000001000000500\r\nI000004000001200\r\n");
        texto.close();
        // The whole list is compared, which fixes the order of the dialogs as well as their
        // wording.
        QCOMPARE(comando("&Importar arquivo na contagem selecionada", 1, texto.fileName()),
                 (QStringList{"[layout]", "[arquivo em " + pasta.path() + "]", "Confirma importação de arquivo?",
                              "Importação de arquivo Concluída!\nArquivo: INVENTARIO.TXT\nRegistros lidos: 3\n"
                              "Registros aplicados: 3"}));
        // The float8 cast drops trailing zeros, so a quantity of 5.00 reads as 5.
        QCOMPARE(sql("select string_agg(codigo_material || ':' || quantidade_digitada::float8, ' ' order by 1) "
                     "from korva_mat.item_balanco where sequencial_balanco = 90"),
                 QString("1:5 4:12"));
        // The count was inserted with situation 0; the import moves it to 1.
        QCOMPARE(sql("select situacao from korva_mat.balanco where sequencial_balanco = 90"), QString("1"));

        // dBASE, demo layout 2
        QFile binario(pasta.filePath("COLETOR.BIN"));
        QVERIFY(binario.open(QIODevice::WriteOnly));
        // The item is expected as 7:3, so "00007" gives the material and the first integer the
        // quantity.
        binario.write(conversor::gravaRegistro({"00007", qint64(3), qint64(7), "Item"},
                                               conversor::camposBinarios("S5,I,I,S14")));
        binario.close();
        QCOMPARE(comando("&Importar arquivo na contagem selecionada", 2, binario.fileName()).last(),
                 QString("Importação de arquivo Concluída!\nArquivo: COLETOR.BIN\nRegistros lidos: 1\nRegistros aplicados: 1"));
        // The second import adds to the count: the two items of the text file must still be there.
        QCOMPARE(sql("select string_agg(codigo_material || ':' || quantidade_digitada::float8, ' ' order by 1) "
                     "from korva_mat.item_balanco where sequencial_balanco = 90"),
                 QString("1:5 4:12 7:3"));

        // both exports
        QFile::remove(binario.fileName());
        // The imported COLETOR.BIN is deleted first, so the one found below can only come from the
        // export. The list holds no folder entry because an export shows no file dialog.
        QCOMPARE(comando("&Exportar arquivo da contagem selecionada", 1),
                 (QStringList{"[layout]", "Confirma exportação de arquivo?", "Exportação de arquivo Concluída!"}));
        QCOMPARE(comando("&Exportar arquivo da contagem selecionada", 2).last(), QString("Exportação de arquivo Concluída!"));
        QStringList arquivos = QDir(pasta.path()).entryList(QDir::Files, QDir::Name);
        // INVENTARIO.TXT is the input of the first import; the other two were written by the
        // exports.
        QCOMPARE(arquivos, (QStringList{"COLETOR.BIN", "INVENTARIO.TXT", "MATERIAIS.TXT"}));
        const int materiais = sql("select count(*) from korva_mat.material where tipo_material = 'M'").toInt();
        QCOMPARE(QFileInfo(pasta.filePath("COLETOR.BIN")).size(), 27 * materiais);
        // A single 11-byte opening, the size of a line like H15122026 with its CR LF, then 67
        // bytes per material: two materials would make 11 + 134 = 145.
        QCOMPARE(QFileInfo(pasta.filePath("MATERIAIS.TXT")).size(), 11 + 67 * materiais);

        lista()->close();
    }
};

QTEST_MAIN(TestHostColetor)
#include "tst_host_coletor.moc"
