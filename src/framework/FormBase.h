#pragma once
// What every framework window shares: it sees each key before the focused control (key
// preview, FormKeyPress), moves the focus on like Tab, processes pending window messages on
// request, and is shown modally or not as a dialog. The dialog's own Enter (default button)
// and Esc (reject) are switched off: a window answers those keys through its Enter rule and
// its menu shortcuts, as every window of the module does. A window opens centred on its screen,
// and an Alt+letter that no enabled command took types nothing.

#include <QDialog>

class QKeyEvent;

namespace korva {

class FormBase : public QDialog {
    Q_OBJECT
public:
    explicit FormBase(QWidget *parent = nullptr);
    ~FormBase() override;

    // Focus to the next control in tab order, as Tab would.
    void MoveToNextControl();
    // Lets the application repaint and handle what is queued (the window that opened this one).
    static void ProcessPendingMessages();

    // Sets the window's captions, hints, menu items and column titles in the current language.
    // Each window calls it at the end of its constructor; it runs again on every language
    // change. An override calls its base first and also redoes the texts that follow the
    // window's state (a button that reads "&Visualiza" without rights).
    virtual void Retranslate() {}

protected:
    // Key preview: the key typed while `focused` has the focus. True swallows it.
    virtual bool FormKeyPress(QWidget *focused, QKeyEvent *key);

    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // Centred on the window's screen, at the size its layout gives it.
    void centra();
};

} // namespace korva
