#pragma once
// Drives a modal window from a test: once a modal window shows, `act` runs on it (read its
// controls, press its keys), then the window is closed if it is still open. `seen` tells
// whether one showed within the time given. The watch polls; it never relies on a window being
// up after a fixed delay, so a slow machine only makes it act later. The default deadline is
// long enough for a loaded machine; a watch that expects no window gives a short one.
//
//   ModalWatch watch([&](QWidget *w) { text = w->findChild<QPlainTextEdit *>("Memo1")->toPlainText(); });
//   window.exec();   // or whatever shows the modal window
//   QVERIFY(watch.seen);

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

struct ModalWatch {
    bool seen = false;
    std::function<void(QWidget *)> act;
    QPointer<QTimer> timer;

    explicit ModalWatch(std::function<void(QWidget *)> f, int timeoutMs = 30000) : act(std::move(f))
    {
        timer = new QTimer;
        auto elapsed = std::make_shared<QElapsedTimer>();
        elapsed->start();
        auto upSince = std::make_shared<QElapsedTimer>();
        QObject::connect(timer, &QTimer::timeout, [this, elapsed, upSince, timeoutMs] {
            if (QWidget *w = QApplication::activeModalWidget()) {
                // keys and shortcuts reach only the active window: on a busy machine a modal
                // window is up a while before it is activated (a few seconds at the most)
                if (!upSince->isValid())
                    upSince->start();
                if (QApplication::activeWindow() != w && upSince->elapsed() < 5000)
                    return;
                seen = true;
                timer->stop();
                timer->deleteLater();
                if (act)
                    act(w);
                if (w->isVisible())
                    w->close();
            } else if (elapsed->elapsed() > timeoutMs) {
                if (act)
                    qWarning("ModalWatch: no modal window showed within %d ms", timeoutMs);
                timer->stop();
                timer->deleteLater();
            }
        });
        timer->start(20);
    }
    // A watch that outlives its test must not act on the next test's window.
    ~ModalWatch() { delete timer.data(); }
    ModalWatch(const ModalWatch &) = delete;
    ModalWatch &operator=(const ModalWatch &) = delete;
};
