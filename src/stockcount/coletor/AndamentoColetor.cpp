#include "stockcount/coletor/AndamentoColetor.h"

#include <QApplication>
#include <QProgressBar>
#include <QProgressDialog>

#include <climits>

namespace korva::coletor {

namespace {

constexpr int IntervaloMs = 100;

} // namespace

AndamentoColetor::AndamentoColetor(QProgressBar *barra, const QString &texto) : m_barra(barra)
{
    QWidget *dono = barra ? barra->window() : QApplication::activeWindow();
    m_janela = std::make_unique<QProgressDialog>(dono);
    m_janela->setObjectName(QStringLiteral("AndamentoColetor"));
    m_janela->setWindowTitle(QCoreApplication::translate("korva::coletor", "Importação de arquivo"));
    m_janela->setLabelText(texto);
    m_janela->setCancelButtonText(QCoreApplication::translate("korva::coletor", "Cancelar"));
    m_janela->setWindowModality(Qt::ApplicationModal);
    m_janela->setAutoReset(false);
    m_janela->setAutoClose(false);
    m_janela->setMinimumDuration(EsperaMs);
    m_janela->hide();   // shown by mostra(), when the work lasts
    m_inicio.start();
}

AndamentoColetor::~AndamentoColetor() = default;

void AndamentoColetor::inicia(qint64 maximo)
{
    m_maximo = qMax<qint64>(maximo, 0);
    m_escala = int(m_maximo / INT_MAX + 1);
    const int teto = int(m_maximo / m_escala);
    if (m_barra) {
        m_barra->setRange(0, teto);
        m_barra->setValue(0);
    }
    m_janela->setRange(0, teto);
    m_janela->setValue(0);
    m_ultimo.invalidate();
    avanca(0);
}

void AndamentoColetor::avanca(qint64 feitos)
{
    // between two turns of the event loop nothing is painted: the bars are set on the turns
    if (m_ultimo.isValid() && m_ultimo.elapsed() < IntervaloMs)
        return;
    m_ultimo.start();
    const int valor = int(qBound<qint64>(0, feitos, m_maximo) / m_escala);
    if (m_barra)
        m_barra->setValue(valor);
    if (!m_janela->isVisible() && m_inicio.elapsed() >= EsperaMs)
        mostra();
    if (m_janela->isVisible()) {
        m_janela->setValue(valor);
        QCoreApplication::processEvents();   // the modal window is the only one that takes input
    } else {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    if (m_janela->wasCanceled())
        throw Cancelado();
}

void AndamentoColetor::mostra()
{
    m_janela->show();
    m_janela->raise();
    m_janela->activateWindow();
}

} // namespace korva::coletor
