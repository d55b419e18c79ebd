// The shared search dialogs as start-up makes them (before the data module exists) and as
// LibExit releases them.
#include "framework/FiltroProtocol.h"
#include "search/SearchDialogs.h"
#include "search/U_PesquisaGlobal.h"
#include "search/U_PesquisaGlobal2.h"
#include "search/U_PesquisaGlobal5.h"
#include "search/U_PesquisaGlobal5Report.h"

#include <QtTest>

using namespace korva;

class TestSearchDialogs : public QObject {
    Q_OBJECT
private slots:
    void createdInOrderAndReleased()
    {
        QWidget owner;
        QList<QObject *> created;
        CreateSearchDialogs(&owner);
        for (QObject *o : owner.children())
            if (qobject_cast<QDialog *>(o))
                created << o;
        QStringList names;
        for (QObject *o : created)
            names << o->objectName();
        QCOMPARE(names, QStringList({"F_PesquisaGlobal", "F_PesquisaGlobal2", "F_PesquisaGlobal5",
                                     "F_PesquisaGlobal5Report"}));
        QCOMPARE(created, QList<QObject *>({F_PesquisaGlobal, F_PesquisaGlobal2, F_PesquisaGlobal5, F_PesquisaGlobal5Report}));
        for (QObject *o : created)
            QVERIFY(!static_cast<QWidget *>(o)->isVisible());
        QCOMPARE(F_PesquisaGlobal->windowTitle(), QString("Pesquisa "));
        auto filtro = CriaFiltroGlobal();
        QVERIFY(filtro);
        QCOMPARE(dynamic_cast<QWidget *>(filtro.get())->windowTitle(), QString("Filtro"));
        filtro.reset();

        QPointer<QObject> first = F_PesquisaGlobal, last = F_PesquisaGlobal5Report;
        ReleaseSearchDialogs();
        QVERIFY(!F_PesquisaGlobal && !F_PesquisaGlobal2 && !F_PesquisaGlobal5 && !F_PesquisaGlobal5Report);
        QVERIFY(!first && !last);
        QVERIFY(!CriaFiltroGlobal());
    }
};

QTEST_MAIN(TestSearchDialogs)
#include "tst_search_dialogs.moc"
