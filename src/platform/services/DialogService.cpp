/*
 * Builds requests for messages, input and file names and passes them to the current backend. That
 * is the one set with setBackend(), or the Qt widget implementation when none is set. The free
 * functions settle titles and defaults first, so a replacement backend receives the same final
 * texts the user would see. The widget backend translates between the module's button bits and
 * Qt's in both directions.
 */
#include "DialogService.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace platform {

namespace {

// Qt's standard buttons carry Qt's own English captions; these are the module's, translated.
QString buttonText(DialogButton button)
{
    switch (button) {
    case Ok: return QCoreApplication::translate("platform::dialogs", "OK");
    case Cancel: return QCoreApplication::translate("platform::dialogs", "Cancelar");
    case Yes: return QCoreApplication::translate("platform::dialogs", "&Sim");
    case No: return QCoreApplication::translate("platform::dialogs", "&Não");
    case Abort: return QCoreApplication::translate("platform::dialogs", "&Abortar");
    case Retry: return QCoreApplication::translate("platform::dialogs", "&Repetir");
    case Ignore: return QCoreApplication::translate("platform::dialogs", "&Ignorar");
    case YesToAll: return QCoreApplication::translate("platform::dialogs", "Sim para &todos");
    case NoToAll: return QCoreApplication::translate("platform::dialogs", "Não para t&odos");
    case Help: return QCoreApplication::translate("platform::dialogs", "Aj&uda");
    case NoButton: break;
    }
    // NoButton, or a value that combines several bits, has no caption.
    return {};
}

// The default backend. It keeps no state: each call builds a dialog on the stack and blocks in
// exec() until the user answers.
class WidgetDialogs : public DialogBackend {
public:
    DialogButton message(const DialogRequest &r) override
    {
        // Parented to the active window so that it stays on top of it; without one it is a
        // top-level window.
        QMessageBox box(QApplication::activeWindow());
        box.setWindowTitle(r.title);
        box.setText(r.text);
        switch (r.kind) {
        case DialogKind::Warning: box.setIcon(QMessageBox::Warning); break;
        case DialogKind::Error: box.setIcon(QMessageBox::Critical); break;
        case DialogKind::Information: box.setIcon(QMessageBox::Information); break;
        case DialogKind::Confirmation: box.setIcon(QMessageBox::Question); break;
        case DialogKind::Custom: box.setIcon(QMessageBox::NoIcon); break;
        }
        // Read three times below: to choose the Qt buttons, to caption them and to turn the result
        // back. A new DialogButton needs a row here and a caption in buttonText().
        static const std::pair<DialogButton, QMessageBox::StandardButton> map[] = {
            {Yes, QMessageBox::Yes}, {No, QMessageBox::No}, {Ok, QMessageBox::Ok},
            {Cancel, QMessageBox::Cancel}, {Abort, QMessageBox::Abort}, {Retry, QMessageBox::Retry},
            {Ignore, QMessageBox::Ignore}, {YesToAll, QMessageBox::YesToAll},
            {NoToAll, QMessageBox::NoToAll}, {Help, QMessageBox::Help}};
        QMessageBox::StandardButtons std;
        // Yes | No is 4 | 8 = 12, which matches just those two rows.
        for (const auto &[ours, theirs] : map)
            if (r.buttons & ours)
                std |= theirs;
        // When no known bit is set, OK is added so that the box can be answered.
        box.setStandardButtons(std ? std : QMessageBox::Ok);
        // Must follow setStandardButtons(), which creates the buttons; button() returns null for
        // those not in the box.
        for (const auto &[ours, theirs] : map)
            if (QAbstractButton *b = box.button(theirs))
                b->setText(buttonText(ours));
        const int pressed = box.exec();
        for (const auto &[ours, theirs] : map)
            if (pressed == theirs)
                return ours;
        // Reached when the result matches no row. Picks the most cautious answer offered: Yes | No
        // gives No, and a box with only OK gives OK.
        return (r.buttons & Cancel) ? Cancel : (r.buttons & No) ? No : Ok;
    }

    std::optional<QString> input(const InputRequest &r) override
    {
        QInputDialog dialog(QApplication::activeWindow());
        dialog.setInputMode(QInputDialog::TextInput);
        dialog.setWindowTitle(r.title);
        dialog.setLabelText(r.prompt);
        dialog.setTextValue(r.value);
        dialog.setOkButtonText(buttonText(Ok));
        dialog.setCancelButtonText(buttonText(Cancel));
        // Cancelling returns nothing, which differs from confirming an empty text.
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return dialog.textValue();
    }

    std::optional<QString> openFile(const FileRequest &r) override
    {
        QFileDialog dialog(QApplication::activeWindow(), r.title, r.folder, r.filter);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setDefaultSuffix(r.defaultSuffix);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        return dialog.selectedFiles().constFirst();
    }
};

// Created on first use, so no static backend object is constructed before it is needed.
WidgetDialogs &builtIn()
{
    static WidgetDialogs b;
    return b;
}

// Null stands for the built-in backend. The pointer is borrowed, never deleted here.
DialogBackend *g_backend = nullptr;

} // namespace

namespace dialogs {

// The caller keeps ownership and must install another backend before destroying this one. Passing
// the returned pointer back later restores the earlier state, including null for the built-in one.
DialogBackend *setBackend(DialogBackend *b)
{
    DialogBackend *old = g_backend;
    g_backend = b;
    return old;
}

DialogBackend &backend()
{
    return g_backend ? *g_backend : builtIn();
}

QString kindTitle(DialogKind kind)
{
    switch (kind) {
    case DialogKind::Warning: return QCoreApplication::translate("platform::dialogs", "Aviso");
    case DialogKind::Error: return QCoreApplication::translate("platform::dialogs", "Erro");
    case DialogKind::Information: return QCoreApplication::translate("platform::dialogs", "Informação");
    case DialogKind::Confirmation: return QCoreApplication::translate("platform::dialogs", "Confirmação");
    case DialogKind::Custom: break;
    }
    // A custom dialog has no title of its own kind and carries the application's name.
    return QCoreApplication::applicationName();
}

QString shownTitle(const QString &title)
{
    // Compares with the untranslated constants, so a title the caller has already translated
    // passes through unchanged.
    for (const char *own : {TitleWarningText, TitleConfirmationText, TitleErrorText})
        if (title == QString::fromUtf8(own))
            return QCoreApplication::translate("platform::dialogs", own);
    return title;
}

// The caller gives no title; it follows from the kind, and the style tells the backend which of
// the two message functions was used.
DialogButton messageDlg(const QString &text, DialogKind kind, DialogButtons buttons)
{
    DialogRequest r;
    r.style = DialogRequest::Style::MessageDialog;
    r.title = kindTitle(kind);
    r.text = text;
    r.kind = kind;
    r.buttons = buttons;
    return backend().message(r);
}

DialogButton messageBox(const QString &text, const QString &title, DialogKind icon, DialogButtons buttons)
{
    DialogRequest r;
    r.style = DialogRequest::Style::MessageBox;
    r.title = shownTitle(title);
    r.text = text;
    r.kind = icon;
    r.buttons = buttons;
    return backend().message(r);
}

// value is both the initial text and the result; it is left untouched when the user cancels.
bool inputQuery(const QString &title, const QString &prompt, QString &value)
{
    const std::optional<QString> answer = backend().input({title, prompt, value});
    if (!answer)
        return false;
    value = *answer;
    return true;
}

std::optional<QString> openFile(const FileRequest &request)
{
    return backend().openFile(request);
}

// A cancel and a confirmed default look the same to the caller; inputQuery() tells them apart.
QString inputBox(const QString &title, const QString &prompt, const QString &defaultValue)
{
    QString value = defaultValue;
    return inputQuery(title, prompt, value) ? value : defaultValue;
}

} // namespace dialogs
} // namespace platform
