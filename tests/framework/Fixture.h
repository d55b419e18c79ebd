#pragma once
// What the framework suites share: the connection data module attached to a raw connection, as
// the host attaches its own; a second connection to look at what the database holds; the
// user's rights; errors that reached the application-wide handler; and steps run while a
// modal window is open.

#include "../dataset/TestDb.h"

#include "data/U_Datamodule_Library.h"
#include "platform/services/HandlerGuard.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace teste {

class Fixture {
public:
    std::unique_ptr<korva::TDataModule_Library> dm;
    PGconn *conn = nullptr;   // the module's ("Data_Base")
    PGconn *olho = nullptr;   // another session, to see what was committed
    QStringList erros;        // texts that reached the application-wide handler

    void open(const char *schema = nullptr)
    {
        dm = std::make_unique<korva::TDataModule_Library>();
        conn = testdb::rawConnect();
        olho = testdb::rawConnect();
        dm->Database1->attach(conn);
        if (schema)
            testdb::run(olho, schema);
        platform::HandlerGuard::setHandler([this](std::exception_ptr e) {
            erros << platform::HandlerGuard::describe(e);
        });
    }
    void close()
    {
        platform::HandlerGuard::setHandler({});
        dm->Database1->detach();
        dm.reset();
        PQfinish(conn);
        PQfinish(olho);
    }

    // The module logged in as a demo user of the ERP (testdb::conectaComo), company 1, as the
    // host of that user hands its connection over; the connection it had is closed.
    void entraComo(const char *usuario)
    {
        PGconn *c = testdb::conectaComo(usuario);
        dm->Database1->detach();
        PQfinish(conn);
        conn = c;
        dm->Database1->attach(conn);
        dm->SetEmpresa(1);
    }

    // Rights of the logged-in user: 1 in a flag is "not allowed"; all null removes the row.
    void direitos(const QVariant &noInsert, const QVariant &noUpdate, const QVariant &noDelete)
    {
        testdb::run(olho, "delete from korva.usuario_direito where codigo_usuario = session_user");
        auto v = [](const QVariant &x) { return x.isValid() ? x.toString() : QStringLiteral("0"); };
        if (noInsert.isValid() || noUpdate.isValid() || noDelete.isValid())
            testdb::run(olho, QStringLiteral("insert into korva.usuario_direito values (session_user, 0, %1, %2, %3)")
                                  .arg(v(noInsert), v(noUpdate), v(noDelete)));
    }

    QString sql(const QString &s) { return testdb::scalar(olho, s); }
};

// Runs `steps` once the modal window is up, and closes it if the steps leave it open for long.
// A window that does not come up in time is named in a warning, and the steps do not run.
inline void quandoAberta(QDialog *window, std::function<void()> steps, int timeoutMs = 30000)
{
    static int geracao = 0;
    const int minha = ++geracao;
    QPointer<QDialog> w(window);
    QTimer::singleShot(0, window, [w, steps = std::move(steps), timeoutMs] {
        if (!QTest::qWaitFor([&] { return w && QApplication::activeWindow() == w; }, timeoutMs)) {
            qWarning("quandoAberta: window %s did not come up within %d ms",
                     w ? qPrintable(w->objectName()) : "(gone)", timeoutMs);
            return;
        }
        steps();
    });
    QTimer::singleShot(timeoutMs, window, [w, minha] {
        if (w && w->isVisible() && minha == geracao) {
            qWarning("modal window still open: closed by the test's timeout");
            w->done(QDialog::Rejected);
        }
    });
}

} // namespace teste
