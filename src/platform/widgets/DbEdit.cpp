#include "DbEdit.h"

#include "TextInput.h"

#include "platform/services/HandlerGuard.h"

#include <QFocusEvent>
#include <QHideEvent>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QValidator>

namespace platform {

namespace {

// Upper or lower case as the user types or pastes, without moving the cursor.
class CaseValidator : public QValidator {
public:
    CaseValidator(bool upper, QObject *parent) : QValidator(parent), m_upper(upper) {}
    State validate(QString &input, int &) const override
    {
        input = m_upper ? input.toUpper() : input.toLower();
        return Acceptable;
    }

private:
    bool m_upper;
};

} // namespace

DbEdit::DbEdit(QWidget *parent) : QLineEdit(parent)
{
    // Not isModified(): a validator's case change resets it.
    connect(this, &QLineEdit::textEdited, this, [this] { m_typed = true; });
    connect(&m_link, &FieldDataLink::dataChanged, this, &DbEdit::load);
    connect(&m_link, &FieldDataLink::stateChanged, this, &DbEdit::updateReadOnly);
    connect(&m_link, &FieldDataLink::recordReset, this, [this] {
        if (!m_writing)
            reset();
    });
    updateReadOnly();
}

DbEdit::DbEdit(DataSource *source, const QString &fieldName, QWidget *parent) : DbEdit(parent)
{
    setDataField(fieldName);
    setDataSource(source);
}

void DbEdit::setCharCase(CharCase c)
{
    if (c == m_charCase)
        return;
    m_charCase = c;
    delete validator();
    setValidator(c == CharCase::Normal ? nullptr : new CaseValidator(c == CharCase::Upper, this));
    if (!m_typed)
        load();
}

void DbEdit::setReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    updateReadOnly();
}

void DbEdit::updateReadOnly()
{
    QLineEdit::setReadOnly(m_readOnly || !m_link.canModify());
}

QColor DbEdit::color() const
{
    return palette().color(QPalette::Base);
}

void DbEdit::setColor(const QColor &color)
{
    QPalette p = palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        p.setColor(group, QPalette::Base, color);
    setPalette(p);
}

QString DbEdit::textFor(const Field &field, bool focused) const
{
    return focused ? input::editText(field) : field.displayText();
}

QVariant DbEdit::valueFor(const Field &field, const QString &text) const
{
    return input::valueFor(field.type(), text);
}

void DbEdit::load()
{
    Field *f = field();
    const int row = f ? f->dataset()->currentRow() : -1;
    // Keep what the user is typing while another field of the same row changes.
    if (m_typed && f && row == m_shownRow && f->value() == m_shown)
        return;
    m_shown = f ? f->value() : QVariant();
    m_shownRow = row;
    // a text column takes no more characters than it holds, typed or pasted
    setMaxLength(f && f->type() == FieldType::String && f->size() > 0 ? f->size() : 32767);
    setText(f ? textFor(*f, m_focused) : QString());
    m_typed = false;
    updateReadOnly();
}

void DbEdit::reset()
{
    m_typed = false;
    load();
}

void DbEdit::updateRecord()
{
    Field *f = field();
    if (!m_typed || !f)
        return;
    const QVariant v = valueFor(*f, text());
    {
        // Whatever the writing makes the dataset do, the text stays until it is written.
        const QScopedValueRollback writing(m_writing, true);
        if (!m_link.edit()) {
            reset();
            return;
        }
        f->setValue(v);
    }
    reset();
}

void DbEdit::runExitCheck()
{
    updateRecord();
    const bool hadFocus = hasFocus();
    const ExitHandler handler = takeExitHandler();
    const auto restore = qScopeGuard([&] {
        if (!m_exit)
            m_exit = handler;
        if (hadFocus && isEnabled() && isVisible() && focusPolicy() != Qt::NoFocus)
            setFocus(Qt::OtherFocusReason);
    });
    clearFocus();
    if (handler)
        handler(*this);
}

void DbEdit::focusInEvent(QFocusEvent *event)
{
    m_focused = true;
    if (!m_typed)
        load();   // the edit text, before the base selects it
    QLineEdit::focusInEvent(event);
}

void DbEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    if (!m_focused)
        return;
    m_focused = false;
    switch (event->reason()) {
    case Qt::ActiveWindowFocusReason:
    case Qt::PopupFocusReason:
    case Qt::MenuBarFocusReason:
        return;   // the window lost the focus, the edit did not
    default:
        break;
    }
    if (!leave() && isEnabled() && isVisible())
        setFocus(Qt::OtherFocusReason);   // refused: the focus stays here
    else if (!m_typed)
        load();
}

void DbEdit::hideEvent(QHideEvent *event)
{
    QLineEdit::hideEvent(event);
    // The window closed: what was typed there and not written goes with it, so that it neither
    // shows again when the window reopens nor reaches the field on the next leave.
    if (m_typed && !event->spontaneous() && !window()->isVisible())
        reset();
}

bool DbEdit::leave()
{
    return HandlerGuard::run([this] {
        updateRecord();
        if (const ExitHandler handler = m_exit)   // a copy: the handler may detach itself
            handler(*this);
    });
}

} // namespace platform
