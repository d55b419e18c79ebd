#include "stockcount/coletor/AndamentoColetor.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QProgressDialog>

#include <climits>

namespace korva::coletor {

namespace {

constexpr int IntervaloMs = 100;

} // namespace

AndamentoColetor::AndamentoColetor(QProgressBar *barra, const QString &texto) : m_barra(barra), m_texto(texto)
{
    QWidget *dono = barra ? barra->window() : QApplication::activeWindow();
    m_janela = std::make_unique<QProgressDialog>(dono);
    m_janela->setObjectName(QStringLiteral("AndamentoColetor"));
    m_janela->setWindowTitle(QCoreApplication::translate("korva::coletor", "Importação de arquivo"));
    auto *rotulo = new QLabel;
    rotulo->setObjectName(QStringLiteral("Label_Andamento"));
    // a database's message can be long: wrapped, in a window wide enough for a record's line
    rotulo->setWordWrap(true);
    rotulo->setMinimumWidth(rotulo->fontMetrics().averageCharWidth() * 60);
    m_janela->setLabel(rotulo);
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
    if (m_erros != m_errosMostrados)
        mostraErros();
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

void AndamentoColetor::erros(qint64 quantos, const QString &primeiro)
{
    if (m_primeiroErro.isEmpty())
        m_primeiroErro = primeiro;
    m_erros = quantos;
    // the text of the window is set on the reports' turns, not for each of a million errors
    if (m_errosMostrados == 0)
        mostraErros();
}

void AndamentoColetor::mostraErros()
{
    // the list's lines start with a dash of their own
    QString primeiro = m_primeiroErro.trimmed();
    if (primeiro.startsWith(QLatin1Char('-')))
        primeiro = primeiro.mid(1).trimmed();
    m_janela->setLabelText(m_texto + QLatin1Char('\n')
                           + QCoreApplication::translate("korva::coletor", "Erros encontrados: %1 — %2")
                                 .arg(QString::number(m_erros), primeiro));
    m_errosMostrados = m_erros;
}

void AndamentoColetor::mostra()
{
    m_janela->show();
    m_janela->raise();
    m_janela->activateWindow();
}

} // namespace korva::coletor
