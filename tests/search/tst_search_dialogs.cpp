// The shared search dialogs as start-up makes them (before the data module exists) and as
// LibExit releases them.
#include "framework/FiltroProtocol.h"
#include "search/SearchDialogs.h"
#include "search/U_PesquisaGlobal.h"
#include "search/U_PesquisaGlobal2.h"
#include "search/U_PesquisaGlobal5.h"
#include "search/U_PesquisaGlobal5Report.h"

#include "search/U_FiltroGlobal.h"

#include <QtTest>

using namespace korva;

// No database is set up here, so every dialog has to be constructible without one. The first test
// goes through the shared pointers that CreateSearchDialogs() fills and ReleaseSearchDialogs()
// clears; the data-driven tests build a dialog of their own for each row and so do not depend on
// those pointers.
class TestSearchDialogs : public QObject {
    Q_OBJECT
private slots:
    void createdInOrderAndReleased()
    {
        // The parent of the created dialogs. It outlives their release, and a deleted child
        // removes itself from its parent, so nothing is deleted twice at the end of the test.
        QWidget owner;
        QList<QObject *> created;
        CreateSearchDialogs(&owner);
        // Qt lists children in the order they were added, which here is the order of creation.
        // Other kinds of children are skipped.
        for (QObject *o : owner.children())
            if (qobject_cast<QDialog *>(o))
                created << o;
        QStringList names;
        for (QObject *o : created)
            names << o->objectName();
        QCOMPARE(names, QStringList({"F_PesquisaGlobal", "F_PesquisaGlobal2", "F_PesquisaGlobal5",
                                     "F_PesquisaGlobal5Report"}));
        // The shared pointers must refer to these very objects, in the same order, and not to
        // further instances with the same names.
        QCOMPARE(created, QList<QObject *>({F_PesquisaGlobal, F_PesquisaGlobal2, F_PesquisaGlobal5, F_PesquisaGlobal5Report}));
        // Creation alone must not put a dialog on the screen.
        for (QObject *o : created)
            QVERIFY(!static_cast<QWidget *>(o)->isVisible());
        QCOMPARE(F_PesquisaGlobal->windowTitle(), QString("Pesquisa "));
        auto filtro = CriaFiltroGlobal();
        QVERIFY(filtro);
        // The factory hands out a type that is not itself known as a widget, so a dynamic_cast is
        // needed to reach the window title.
        QCOMPARE(dynamic_cast<QWidget *>(filtro.get())->windowTitle(), QString("Filtro"));
        // The filter is destroyed before the shared dialogs are released.
        filtro.reset();

        // A QPointer turns null when its object is destroyed. The checks on the first and last
        // dialog therefore prove real deletion, where the shared pointers alone would only prove
        // that they were cleared.
        QPointer<QObject> first = F_PesquisaGlobal, last = F_PesquisaGlobal5Report;
        ReleaseSearchDialogs();
        QVERIFY(!F_PesquisaGlobal && !F_PesquisaGlobal2 && !F_PesquisaGlobal5 && !F_PesquisaGlobal5Report);
        QVERIFY(!first && !last);
        // After the release the factory has nothing to give and returns null, so callers at
        // shutdown have to test its result.
        QVERIFY(!CriaFiltroGlobal());
    }

    // What each dialog shows before it is opened: captions, hints, menu items and operators.
    void texts_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("object");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("hint");
        // Leaving out the hint means that none is expected: for a button the tool tip must then be
        // empty. The first argument is the dialog code that texts() turns into a class.
        auto row = [](const char *d, const char *o, const char *t, const char *h = "") {
            // The row name joins dialog and object, as in "5.B_Localiza", so equal object names in
            // different dialogs stay apart. The texts have accents, hence fromUtf8.
            QTest::addRow("%s.%s", d, o) << QString(d) << QString(o) << QString::fromUtf8(t) << QString::fromUtf8(h);
        };
        row("1", "B_OK", "&OK");
        row("1", "B_Cancela", "&Cancela");
        row("1", "B_Pesquisa", "&Pesquisar");
        row("1", "RadioButton1", "Conteúdo", "Considera o conteúdo do campo para executar a pesquisa");
        row("1", "RadioButton2", "Iniciado por", "Considera o início do campo para executar a pesquisa");
        row("1", "RadioButton3", "Finalizado por", "Considera o final do campo para executar a pesquisa");
        // Menu items carry their shortcut after a tab, the form texts() puts together from the
        // action.
        row("1", "Pesquisar1", "&Pesquisar\tF3");
        row("1", "OK1", "OK\tReturn");
        row("1", "Cancela1", "Cancela\tEsc");
        row("1", "Pesquisar2", "&Localizar\tReturn");
        row("2", "B_Pesquisa", "&Pesquisar");
        row("2", "RadioMaiuscula", "&Maiúsculas");
        row("2", "RadioMinuscula", "Mi&núsculas");
        row("2", "RadioIdentico", "&Idêntico");
        row("2", "Localizar1", "&Localizar\tReturn");
        row("2", "Pesquisar1", "&Pesquisar\tF3");
        row("5", "B_Localiza", "&Localizar", "Localiza um registro");
        row("5", "Pesquisar1", "&Localizar\tF3");
        row("5", "Localizar1", "Localizar\tReturn");
        row("R", "B_Localiza", "&Localizar", "Localiza um registro");
        row("R", "chkAtivos", "Ativos");
        row("R", "chkInativos", "Inativos");
        // The mark buttons have no caption, so the hint is the only text that tells them apart.
        row("R", "b_SelecionarTodos", "", "Selecionar Todos");
        row("R", "b_DesmarcarTodos", "", "Desmarcar Todos");
        row("R", "b_InverterSelecao", "", "Inverter Seleção");
        row("F", "SpeedButton3", "=", "Igual");
        row("F", "SpeedButton6", "<>", "Diferente");
        row("F", "SpeedButton14", "<", "Menor");
        row("F", "SpeedButton16", ">", "Maior");
        row("F", "SpeedButton13", "<=", "Menor ou Igual");
        row("F", "SpeedButton15", ">=", "Maior ou Igual");
        // No hint is given, so this button must have an empty tool tip, unlike the operators shown
        // as signs.
        row("F", "SpeedButton7", "Iniciado por");
        row("F", "SpeedButton11", "Contendo");
        row("F", "SpeedButton10", "Finalizado por");
        row("F", "SpeedButton12", "Período");
        row("F", "SpeedButton9", "E");
        row("F", "SpeedButton8", "OU");
        row("F", "SpeedButton4", "(", "Abre Parênteses");
        row("F", "SpeedButton5", ")", "Fecha Parênteses");
        row("F", "SpeedButton1", "&Limpar");
        row("F", "SpeedButton2", "&Restaurar");
        row("F", "B_adiciona", "&Adiciona >>");
        row("F", "B_Remove", "<< &Remove");
        row("F", "ckDesc", "Decrescente");
        row("F", "Label1", "Campos disponíveis");
        row("F", "Label2", "Critério");
        row("F", "Label3", "Campos disponíveis");
        row("F", "Label4", "Classificar por");
        row("F", "GroupBox1", "Operadores");
    }
    void texts()
    {
        QFETCH(QString, dialog);
        QFETCH(QString, object);
        QFETCH(QString, text);
        QFETCH(QString, hint);
        std::unique_ptr<QWidget> d;
        if (dialog == "1")
            d = std::make_unique<TF_PesquisaGlobal>();
        else if (dialog == "2")
            d = std::make_unique<TF_PesquisaGlobal2>();
        else if (dialog == "5")
            d = std::make_unique<TF_PesquisaGlobal5>();
        else if (dialog == "R")
            d = std::make_unique<TF_PesquisaGlobal5Report>();
        else
            d = std::make_unique<TF_FiltroGlobal>();
        // Searches the whole tree below the dialog by object name, so it does not matter which
        // panel holds the control.
        QObject *o = d->findChild<QObject *>(object);
        QVERIFY2(o, qPrintable(object));
        if (auto *a = qobject_cast<QAction *>(o)) {
            // toString() gives the portable form, such as "Return" or "Esc", whatever the
            // platform. "&Pesquisar" with F3 thus becomes "&Pesquisar\tF3"; an action without a
            // shortcut gets no tab.
            const QString shortcut = a->shortcut().toString();
            QCOMPARE(a->text() + (shortcut.isEmpty() ? QString() : "\t" + shortcut), text);
        } else if (auto *b = qobject_cast<QAbstractButton *>(o)) {
            QCOMPARE(b->text(), text);
            // Only buttons have their hint compared. Radio buttons and check boxes come through
            // this branch as well, being QAbstractButtons.
            QCOMPARE(b->toolTip(), hint);
        } else if (auto *l = qobject_cast<QLabel *>(o)) {
            QCOMPARE(l->text(), text);
        } else if (auto *g = qobject_cast<QGroupBox *>(o)) {
            QCOMPARE(g->title(), text);
        } else {
            // A control of another class fails the row instead of passing unchecked.
            QFAIL("unexpected kind of control");
        }
    }

    void operatorLists_data()
    {
        QTest::addColumn<int>("variant");
        QTest::addColumn<QStringList>("operators");
        // The comparison signs follow in the same order in all three dialogs; only the three text
        // operators ahead of them change places.
        const QStringList rest{"=", "<", "<=", ">", ">=", "<>"};
        QTest::newRow("2") << 2 << QStringList{"Contendo", "Iniciado", "Finalizado"} + rest;
        QTest::newRow("5") << 5 << QStringList{"Iniciado", "Finalizado", "Contendo"} + rest;
        // The 0 stands for no dialog number: operatorLists() takes any variant but 2 and 5 as the
        // multi-select dialog.
        QTest::newRow("multi-select") << 0 << QStringList{"Iniciado", "Finalizado", "Contendo"} + rest;
    }
    void operatorLists()
    {
        QFETCH(int, variant);
        QFETCH(QStringList, operators);
        std::unique_ptr<QWidget> d;
        if (variant == 2)
            d = std::make_unique<TF_PesquisaGlobal2>();
        else if (variant == 5)
            d = std::make_unique<TF_PesquisaGlobal5>();
        else
            d = std::make_unique<TF_PesquisaGlobal5Report>();
        auto *box = d->findChild<QComboBox *>("ComboBox2");
        QStringList items;
        for (int i = 0; i < box->count(); ++i)
            items << box->itemText(i);
        // The lists are compared with their order, so an operator that moved fails just like a
        // missing one.
        QCOMPARE(items, operators);
        QCOMPARE(d->windowTitle(), QString("Pesquisa "));
    }
};

QTEST_MAIN(TestSearchDialogs)
#include "tst_search_dialogs.moc"
