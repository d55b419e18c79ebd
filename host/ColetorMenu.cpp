/*
 * Each menu entry passes a button's object name to executa, which looks for that button in Qt's
 * widget tree. A polling timer is started first, then B_Altera on the list is clicked to bring up
 * the detail dialog, and the timer clicks the wanted button once that dialog is the active modal
 * window. No state is kept between calls.
 */
#include "ColetorMenu.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <memory>

namespace coletor {

void adicionaMenu(QMenuBar *barra, QWidget *janela)
{
    QMenu *menu = barra->addMenu(QStringLiteral("&Coletor"));
    menu->addAction(QStringLiteral("&Importar arquivo na contagem selecionada"), janela,
                    [janela] { executa(QStringLiteral("B_Importar"), janela); });
    menu->addAction(QStringLiteral("&Exportar arquivo da contagem selecionada"), janela,
                    [janela] { executa(QStringLiteral("B_Exportar"), janela); });
    menu->addAction(QStringLiteral("Importações da contagem &selecionada..."), janela,
                    [janela] { executa(QStringLiteral("B_Importacoes"), janela); });
}

bool executa(const QString &comando, QWidget *janela)
{
    QWidget *lista = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("F_Contagem_Balanco") && w->isVisible())
            lista = w;
    // The dialog is looked up before it is shown, so it must already exist as a child of the list;
    // otherwise the user gets the message below.
    auto *detalhe = lista ? lista->findChild<QDialog *>(QStringLiteral("F_Contagem_Balanco_Detalhe")) : nullptr;
    auto *botao = detalhe ? detalhe->findChild<QAbstractButton *>(comando) : nullptr;
    auto *altera = lista ? lista->findChild<QAbstractButton *>(QStringLiteral("B_Altera")) : nullptr;
    if (!botao || !altera || !altera->isEnabled()) {
        QMessageBox::information(janela, QStringLiteral("Korva ERP"),
                                 QStringLiteral("Abra o Balanço de Materiais em janela independente e selecione a "
                                                "contagem."));
        return false;
    }
    // The detail window is modal: the click waits for it to be up, inside its own loop.
    QPointer<QDialog> janelaDetalhe(detalhe);
    QPointer<QAbstractButton> alvo(botao);
    auto *espera = new QTimer(qApp);
    auto desde = std::make_shared<QElapsedTimer>();
    desde->start();
    QObject::connect(espera, &QTimer::timeout, espera, [espera, janelaDetalhe, alvo, desde] {
        if (janelaDetalhe && alvo && QApplication::activeModalWidget() == janelaDetalhe) {
            // Retired before the click: if the button opens a dialog with its own event loop, a
            // running timer would fire there and click again.
            espera->deleteLater();
            espera->stop();
            alvo->click();
        } else if (!janelaDetalhe || !alvo || desde->elapsed() > 10000) {
            espera->stop();
            espera->deleteLater();
        }
    });
    espera->start(50);
    // Comes after the timer start because the click returns only when the modal dialog closes.
    altera->click();
    return true;
}

} // namespace coletor
