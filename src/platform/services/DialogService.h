#pragma once
// Every message dialog, message box and input box of the application goes through here, so a
// test can install its own backend and answer them (ScriptedDialogs.h).
//
//   messageDlg  standard dialog, titled by its kind ("Aviso", "Erro", "Informação", "Confirmação")
//   messageBox  plain box with the caller's title; the module's titles are below, and show in
//               the user's language (the caller passes the Portuguese constant)
//   inputBox    a line of text; the default comes back when the user cancels
//   inputQuery  the same, telling whether the user confirmed
//   openFile    the file-open dialog: an existing file, nothing when cancelled

#include <QString>

#include <optional>

namespace platform {

enum class DialogKind { Warning, Error, Information, Confirmation, Custom };

enum DialogButton : int {
    NoButton = 0, Ok = 1 << 0, Cancel = 1 << 1, Yes = 1 << 2, No = 1 << 3, Abort = 1 << 4,
    Retry = 1 << 5, Ignore = 1 << 6, YesToAll = 1 << 7, NoToAll = 1 << 8, Help = 1 << 9
};
using DialogButtons = int;

struct DialogRequest {
    enum class Style { MessageDialog, MessageBox } style = Style::MessageDialog;
    QString title;
    QString text;
    DialogKind kind = DialogKind::Information;
    DialogButtons buttons = Ok;
};

struct InputRequest {
    QString title;
    QString prompt;
    QString value;   // initial text
};

struct FileRequest {
    QString title;
    QString folder;          // where the dialog opens
    QString filter;          // "Description (*.ext)" entries separated by ";;"; empty for all files
    QString defaultSuffix;   // added to a typed name without extension, e.g. "DBF"
};

class DialogBackend {
public:
    virtual ~DialogBackend() = default;
    // The button pressed; Cancel (or the nearest there is) when the dialog was closed.
    virtual DialogButton message(const DialogRequest &request) = 0;
    // The text confirmed, nothing when cancelled.
    virtual std::optional<QString> input(const InputRequest &request) = 0;
    // The full name of the file chosen, nothing when cancelled.
    virtual std::optional<QString> openFile(const FileRequest &request) = 0;
};

namespace dialogs {

// The texts callers pass; messageBox shows them translated (context "platform::dialogs").
inline constexpr char TitleWarningText[] = QT_TRANSLATE_NOOP("platform::dialogs", ".:: Advertência ::.");
inline constexpr char TitleConfirmationText[] = QT_TRANSLATE_NOOP("platform::dialogs", ".:: Confirmação ::.");
inline constexpr char TitleErrorText[] = QT_TRANSLATE_NOOP("platform::dialogs", ".:: Erro ::.");
inline const QString TitleWarning = QString::fromUtf8(TitleWarningText);
inline const QString TitleConfirmation = QString::fromUtf8(TitleConfirmationText);
inline const QString TitleError = QString::fromUtf8(TitleErrorText);

DialogButton messageDlg(const QString &text, DialogKind kind, DialogButtons buttons);
DialogButton messageBox(const QString &text, const QString &title, DialogKind icon, DialogButtons buttons);
QString inputBox(const QString &title, const QString &prompt, const QString &defaultValue);
bool inputQuery(const QString &title, const QString &prompt, QString &value);
std::optional<QString> openFile(const FileRequest &request);

// The backend in use; null restores the one built on QMessageBox and QInputDialog.
// Returns the one it replaces (null for the built-in one).
DialogBackend *setBackend(DialogBackend *backend);
DialogBackend &backend();
// The title messageDlg gives a kind (translated).
QString kindTitle(DialogKind kind);
// A title as the user sees it: the module's titles above translated, any other as given.
QString shownTitle(const QString &title);

} // namespace dialogs
} // namespace platform
