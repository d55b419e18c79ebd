#pragma once
// What the import and export suites share: the module logged in as the ERP user ADMIN (work
// tables go into his own schema, rights are his), the count windows offscreen, a collector
// folder of the suite's own, and the steps that open a count and choose a layout.

#include "../framework/Fixture.h"

#include "search/SearchDialogs.h"
#include "search/U_PesquisaGlobal2.h"
#include "stockcount/U_Contagem_Balanco.h"
#include "stockcount/U_Contagem_Balanco_Detalhe.h"

#include "platform/dataset/Database.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

namespace teste {

struct ColetorFixture {
    Fixture fx;
    std::unique_ptr<QWidget> dono;   // owner of the shared search dialogs
    std::unique_ptr<korva::TF_Contagem_Balanco> lista;
    korva::TF_Contagem_Balanco_Detalhe *detalhe = nullptr;
    QTemporaryDir pasta;

    void abre()
    {
        fx.open();
        fx.entraComo("ADMIN");
        dono = std::make_unique<QWidget>();
        korva::CreateSearchDialogs(dono.get());
        testdb::run(fx.olho, QStringLiteral("update korva_ven.parametros set pasta_destino_coletor = '%1' "
                                            "where codigo_empresa = 1").arg(pasta.path()));
    }
    void fecha()
    {
        lista.reset();
        korva::ReleaseSearchDialogs();
        dono.reset();
        fx.close();
    }
    void abreLista()
    {
        lista = std::make_unique<korva::TF_Contagem_Balanco>();
        detalhe = lista->F_Contagem_Balanco_Detalhe;
        lista->show();
        QVERIFY(QTest::qWaitForWindowExposed(lista.get()));
    }

    QString sql(const QString &s) { return fx.sql(s); }
    QString arquivo(const QString &nome) const { return pasta.filePath(nome); }
    void grava(const QString &nome, const QByteArray &bytes) const
    {
        QFile f(arquivo(nome));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            qFatal("cannot write %s", qPrintable(nome));
        f.write(bytes);
    }
    QByteArray le(const QString &nome) const
    {
        QFile f(arquivo(nome));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no file>");
    }
    // Files left in the collector folder, by name.
    QStringList arquivos() const { return QDir(pasta.path()).entryList(QDir::Files, QDir::Name); }
    // Tables in ADMIN's own schema.
    QString tabelasDoUsuario()
    {
        return sql("select coalesce(string_agg(table_name, ',' order by table_name), '') from information_schema.tables "
                   "where table_schema = 'ADMIN'");
    }

    // Opens count `sequencial` in the detail window, runs the steps, then closes it.
    void alteraContagem(int sequencial, std::function<void()> passos)
    {
        lista->Q_Balanco->close();
        lista->Q_Balanco->open();
        QVERIFY(lista->Q_Balanco->locate("SEQUENCIAL_BALANCO", {sequencial}));
        quandoAberta(detalhe, [this, passos] {
            passos();
            if (detalhe->isVisible())
                detalhe->B_Sair->click();
        }, 60000);
        lista->B_Altera->click();
    }
    // Picks the layout of this code once the layout choice opens; `visto` tells it did.
    static void escolheLayout(int codigo, bool *visto = nullptr)
    {
        quandoAberta(korva::F_PesquisaGlobal2, [codigo, visto] {
            if (visto)
                *visto = true;
            if (korva::F_PesquisaGlobal2->Query->locate(QStringLiteral("Código"), {codigo}))
                korva::F_PesquisaGlobal2->B_OK->click();
            else
                korva::F_PesquisaGlobal2->B_Cancela->click();
        });
    }
};

// Once a window of this objectName shows, `act` runs on it (read its controls, press its
// buttons), then the window is closed if it is still open. Polled: a slow machine only makes it
// act later. `visto` tells whether it showed within the time given. With `pronta`, the window
// is acted on only once that holds of it (a window that changes while it is up).
struct QuandoMostrada {
    bool visto = false;
    QPointer<QTimer> timer;

    QuandoMostrada(const char *nome, std::function<void(QWidget *)> act, int timeoutMs = 60000,
                   std::function<bool(QWidget *)> pronta = {})
    {
        timer = new QTimer;
        auto desde = std::make_shared<QElapsedTimer>();
        desde->start();
        QObject::connect(timer, &QTimer::timeout, [this, nome = QString::fromLatin1(nome), act, pronta, desde, timeoutMs] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                if (w->objectName() != nome || !w->isVisible() || (pronta && !pronta(w)))
                    continue;
                visto = true;
                timer->stop();
                timer->deleteLater();
                act(w);
                if (w->isVisible())
                    w->close();
                return;
            }
            if (desde->elapsed() > timeoutMs) {
                timer->stop();
                timer->deleteLater();
            }
        });
        timer->start(20);
    }
    ~QuandoMostrada() { delete timer.data(); }
    QuandoMostrada(const QuandoMostrada &) = delete;
    QuandoMostrada &operator=(const QuandoMostrada &) = delete;
};

// Types into a data-bound edit as a user does, then leaves it.
inline void digita(QLineEdit *edit, const QString &texto)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, texto);
    QTest::keyClick(edit, Qt::Key_Tab);
}

// Pending count `sequencial` (number alike) in warehouse 1, without items.
inline void contagemPendente(PGconn *olho, int sequencial)
{
    testdb::run(olho, QStringLiteral("delete from korva_mat.item_balanco where sequencial_balanco = %1;"
                                     "delete from korva_mat.balanco where sequencial_balanco = %1;"
                                     "insert into korva_mat.balanco (sequencial_balanco, numero_contagem, data, "
                                     "codigo_almoxarifado, codigo_usuario, atualiza_estoque, situacao) "
                                     "values (%1, %1, '2026-12-14', 1, 'ADMIN', 1, 0)")
                          .arg(sequencial));
}

} // namespace teste
