#include "DbCheckBox.h"

#include "platform/dataset/DbError.h"
#include "platform/services/HandlerGuard.h"

namespace platform {

DbCheckBox::DbCheckBox(QWidget *parent) : QCheckBox(parent)
{
    connect(&m_link, &FieldDataLink::dataChanged, this, &DbCheckBox::load);
    connect(this, &QAbstractButton::clicked, this, [this](bool checked) {
        if (!HandlerGuard::run([&] { write(checked); }))
            load();
    });
}

DbCheckBox::DbCheckBox(DataSource *source, const QString &fieldName, const QString &text, QWidget *parent)
    : DbCheckBox(parent)
{
    setText(text);
    setDataField(fieldName);
    setDataSource(source);
}

void DbCheckBox::setValueChecked(const QString &value)
{
    m_checked = value;
    load();
}

void DbCheckBox::load()
{
    const Field *f = field();
    // Compared as the field's type, so a numeric 1 and a text "1" both count; a checked value
    // that is no value of the field's type matches nothing.
    bool checked = false;
    try {
        checked = f && !f->isNull() && f->value() == pgtype::coerce(f->type(), m_checked);
    } catch (const InputError &) {
    }
    setChecked(checked);
}

void DbCheckBox::nextCheckState()
{
    if (writable())
        QCheckBox::nextCheckState();
}

void DbCheckBox::write(bool checked)
{
    if (!writable() || !m_link.edit())
        return;
    field()->setValue(checked ? m_checked : m_unchecked);
}

} // namespace platform
