#include "stockcount/estacao/FilaLeitor.h"

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QScopeGuard>
#include <QTimer>
#include <QWidget>

namespace korva {

namespace {

bool ehEnter(const QKeyEvent &key) { return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter; }

// Printable text typed without a command modifier, as a reader types it.
bool imprimivel(const QKeyEvent &key)
{
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString t = key.text();
    if (t.isEmpty())
        return false;
    for (const QChar c : t)
        if (!c.isPrint())
            return false;
    return true;
}

} // namespace

FilaLeitor::FilaLeitor(QWidget *estacao) : QObject(estacao), m_estacao(estacao) {}

FilaLeitor::~FilaLeitor()
{
    setAtiva(false);
}

void FilaLeitor::setAtiva(bool ativa)
{
    if (ativa == m_ativa)
        return;
    m_ativa = ativa;
    if (ativa)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

QStringList FilaLeitor::Retira()
{
    return std::exchange(m_etiquetas, {});
}

QString FilaLeitor::Parcial()
{
    return std::exchange(m_parcial, {});
}

bool FilaLeitor::retem(const QKeyEvent &key) const
{
    if (ehEnter(key))
        return !m_parcial.isEmpty() && !(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (!imprimivel(key))
        return false;
    return !(m_parcial.isEmpty() && key.text().trimmed().isEmpty());   // the user's space on a button
}

void FilaLeitor::AguardaPausa()
{
    if (!m_ativa || !m_ultimoCaractere.isValid() || m_ultimoCaractere.elapsed() >= PausaLeitorMs)
        return;   // no reader typing: the user's own label
    m_retemEstacao = true;
    const auto fim = qScopeGuard([this] { m_retemEstacao = false; });
    QElapsedTimer espera;
    espera.start();
    QEventLoop laco;
    QTimer relogio;
    relogio.setTimerType(Qt::PreciseTimer);
    connect(&relogio, &QTimer::timeout, &laco, [&] {
        if (!m_ativa || m_ultimaTecla.elapsed() >= PausaLeitorMs || espera.elapsed() >= EsperaMaximaLeitorMs)
            laco.quit();
    });
    relogio.start(5);
    laco.exec();
}

bool FilaLeitor::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type tipo = event->type();
    if (tipo != QEvent::KeyPress && tipo != QEvent::KeyRelease && tipo != QEvent::ShortcutOverride)
        return false;
    if (!watched->isWidgetType())
        return false;
    auto *w = static_cast<QWidget *>(watched);
    // only the first delivery, to the focused control: a key a control ignores travels on to its
    // parents
    QWidget *foco = QApplication::focusWidget();
    if ((foco && w != foco) || !m_estacao->isVisible())
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (tipo == QEvent::KeyPress) {
        m_ultimaTecla.start();
        if (imprimivel(*key))
            m_ultimoCaractere.start();
    }
    if (w->window() == m_estacao) {
        if (!m_retemEstacao)
            return false;
    } else {
        // only while a modal window (a message) is up over the station
        const QWidget *modal = QApplication::activeModalWidget();
        if (!modal || modal == m_estacao)
            return false;
    }
    if (tipo == QEvent::KeyRelease)
        return m_retidas.remove(key->key());
    if (tipo == QEvent::KeyPress && key->key() == Qt::Key_Escape)
        m_parcial.clear();   // the key itself goes on, to the message or the window
    if (!retem(*key))
        return false;
    if (tipo == QEvent::ShortcutOverride) {
        event->accept();   // no shortcut takes it; the key press follows
        return true;
    }
    if (ehEnter(*key))
        m_etiquetas << std::exchange(m_parcial, {});
    else
        m_parcial += key->text();
    m_retidas.insert(key->key());
    return true;
}

} // namespace korva
