#pragma once
// A line edit bound to one field of a data source.
//
// Shows the field's display text; while it has the focus, the edit text (no display format:
// 1234,5). What the user typed reaches the field when the focus leaves the edit, putting the
// dataset into edit state first when it is browsing; then the leave handler runs. When either
// fails (text that is not a value of the field, a handler that refuses), the error goes to the
// installed handler (HandlerGuard; a SilentAbort shows nothing) and the focus stays here.
// The focus leaving because the window lost activation or a popup opened is not a leave.
//
// A window's save command runs the focused edit's check with runExitCheck(): the text is
// written and the handler runs exactly once, detached while the focus moves away and back.
//
// Typed text that was not written is discarded, and the field's value shown again, when the
// record it was typed for is over: the dataset's edit or insert ends (cancelled or posted
// without it), the current row moves, the rows are read again, the edit is bound elsewhere,
// or its window closes. It survives the record entering edit state and a change of another
// field of the same record.
//
// A text column's edit takes no more characters than the column holds (varchar(n): n).
//
// The edit cannot be typed into while read-only, while no field is shown, or while the
// dataset does not accept changes. Windows give it the window colour when enabled and the
// button-face colour when disabled (setColor, Colors.h).

#include "FieldDataLink.h"

#include <QLineEdit>

#include <functional>
#include <utility>

namespace platform {

class DbEdit : public QLineEdit {
    Q_OBJECT
public:
    enum class CharCase { Normal, Upper, Lower };
    using ExitHandler = std::function<void(DbEdit &sender)>;

    explicit DbEdit(QWidget *parent = nullptr);
    DbEdit(DataSource *source, const QString &fieldName, QWidget *parent = nullptr);

    DataSource *dataSource() const { return m_link.dataSource(); }
    void setDataSource(DataSource *source) { m_link.setDataSource(source); }
    QString dataField() const { return m_link.fieldName(); }
    void setDataField(const QString &name) { m_link.setFieldName(name); }
    Field *field() const { return m_link.field(); }

    CharCase charCase() const { return m_charCase; }
    void setCharCase(CharCase c);

    // The window's own read-only setting (the edit is also read-only while it cannot write).
    bool isReadOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly);

    QColor color() const;
    void setColor(const QColor &color);

    // The leave handler ("exit event"); empty detaches it. Runs with this edit as sender.
    ExitHandler exitHandler() const { return m_exit; }
    void setExitHandler(ExitHandler handler) { m_exit = std::move(handler); }
    ExitHandler takeExitHandler() { return std::exchange(m_exit, ExitHandler()); }

    // The leave check of a save command: writes the typed text, detaches the handler, takes
    // the focus away, runs the handler once, then attaches it again and gives the focus back
    // (when the edit can take it), also when something failed. Errors propagate.
    void runExitCheck();

    // Writes the typed text to the field now, when the user changed it. InputError when the
    // text is not a value of the field; DatasetError when the dataset refuses.
    void updateRecord();
    bool isTextTyped() const { return m_typed; }
    // Drops what was typed and shows the field's value again.
    void reset();

protected:
    // The text shown: with the focus, the edit text; without it, the display text.
    virtual QString textFor(const Field &field, bool focused) const;
    virtual QVariant valueFor(const Field &field, const QString &text) const;

    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void load();
    void updateReadOnly();
    bool leave();

    FieldDataLink m_link;
    CharCase m_charCase = CharCase::Normal;
    bool m_readOnly = false;
    bool m_focused = false;     // saw our own focus-in: a focus-out without one is no leave
    bool m_typed = false;       // the user changed the text since it was loaded
    bool m_writing = false;     // updateRecord() is writing the typed text
    QVariant m_shown;           // the field value and row the text was loaded from
    int m_shownRow = -1;
    ExitHandler m_exit;
};

} // namespace platform
