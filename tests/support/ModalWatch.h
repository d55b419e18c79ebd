#pragma once
// Drives a modal window from a test: once a modal window shows, `inspect` runs on it (read its
// controls, press its keys), then the window is closed if it is still open. `seen` tells
// whether one showed within the time given.
//
//   ModalWatch watch;
//   watch.inspect = [&](QWidget *w) { text = w->findChild<QPlainTextEdit *>("Memo1")->toPlainText(); };
//   watch.start();
//   window.exec();   // or whatever shows the modal window

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

struct ModalWatch {
    bool seen = false;
    std::function<void(QWidget *)> inspect;

    void start(int timeoutMs = 3000)
    {
        auto *timer = new QTimer;
        auto elapsed = std::make_shared<QElapsedTimer>();
        elapsed->start();
        QObject::connect(timer, &QTimer::timeout, [this, timer, elapsed, timeoutMs] {
            if (QWidget *w = QApplication::activeModalWidget()) {
                seen = true;
                timer->stop();
                timer->deleteLater();
                if (inspect)
                    inspect(w);
                if (w->isVisible())
                    w->close();
            } else if (elapsed->elapsed() > timeoutMs) {
                timer->stop();
                timer->deleteLater();
            }
        });
        timer->start(20);
    }
};
