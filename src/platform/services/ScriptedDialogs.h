#pragma once
// A dialog backend for tests: records every dialog shown and answers from a queue.
// Installed while it lives; the previous backend comes back when it is destroyed.
//
//   ScriptedDialogs dlg;
//   dlg.answer(platform::Yes);                  // next message dialog answers Yes
//   window.deleteButton()->click();
//   QCOMPARE(dlg.shown.last().text, "Deseja excluir registro?");
//
// A dialog without a queued answer gets the default answer (Ok if offered, else the first
// button offered). An input box or a file dialog without a queued answer is cancelled.

#include "DialogService.h"

#include <QList>
#include <QQueue>

namespace platform {

class ScriptedDialogs : public DialogBackend {
public:
    ScriptedDialogs();
    ~ScriptedDialogs() override;
    ScriptedDialogs(const ScriptedDialogs &) = delete;
    ScriptedDialogs &operator=(const ScriptedDialogs &) = delete;

    void answer(DialogButton button) { m_answers.enqueue(button); }
    void answerInput(const std::optional<QString> &text) { m_inputs.enqueue(text); }
    void answerFile(const std::optional<QString> &path) { m_files.enqueue(path); }

    QList<DialogRequest> shown;   // message dialogs and boxes, in order
    QList<InputRequest> asked;    // input boxes, in order
    QList<FileRequest> files;     // file dialogs, in order
    QStringList texts() const;    // the texts of shown

    DialogButton message(const DialogRequest &request) override;
    std::optional<QString> input(const InputRequest &request) override;
    std::optional<QString> openFile(const FileRequest &request) override;

private:
    DialogBackend *m_previous;
    QQueue<DialogButton> m_answers;
    QQueue<std::optional<QString>> m_inputs;
    QQueue<std::optional<QString>> m_files;
};

} // namespace platform
