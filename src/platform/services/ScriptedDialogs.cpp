/*
 * Answers dialogs from queues without showing anything and records the requests received. It is
 * the current backend for as long as it lives, so nested instances must be destroyed in reverse
 * order.
 */
#include "ScriptedDialogs.h"

#include <QStringList>

namespace platform {

ScriptedDialogs::ScriptedDialogs() : m_previous(dialogs::setBackend(this)) {}

ScriptedDialogs::~ScriptedDialogs()
{
    dialogs::setBackend(m_previous);
}

QStringList ScriptedDialogs::texts() const
{
    QStringList out;
    for (const DialogRequest &r : shown)
        out << r.text;
    return out;
}

DialogButton ScriptedDialogs::message(const DialogRequest &request)
{
    shown << request;
    // A queued answer is returned as it is, even if the request did not offer that button.
    if (!m_answers.isEmpty())
        return m_answers.dequeue();
    if (request.buttons & Ok)
        return Ok;
    // Takes the lowest bit offered: Yes | No = 12 gives Yes (4).
    for (int b = 1; b <= Help; b <<= 1)
        if (request.buttons & b)
            return DialogButton(b);
    return Ok;
}

std::optional<QString> ScriptedDialogs::input(const InputRequest &request)
{
    asked << request;
    // An empty queue behaves like a cancel.
    return m_inputs.isEmpty() ? std::nullopt : m_inputs.dequeue();
}

std::optional<QString> ScriptedDialogs::openFile(const FileRequest &request)
{
    files << request;
    return m_files.isEmpty() ? std::nullopt : m_files.dequeue();
}

} // namespace platform
