/*
 * Reloads the label's text whenever the link reports changed data, leaving it empty while there is
 * no field.
 */
#include "DbLabel.h"

namespace platform {

DbLabel::DbLabel(QWidget *parent) : QLabel(parent)
{
    // Keeps markup in field data from being rendered.
    setTextFormat(Qt::PlainText);
    connect(&m_link, &FieldDataLink::dataChanged, this, &DbLabel::load);
}

DbLabel::DbLabel(DataSource *source, const QString &fieldName, QWidget *parent) : DbLabel(parent)
{
    setDataField(fieldName);
    setDataSource(source);
}

void DbLabel::load()
{
    const Field *f = field();
    setText(f ? f->displayText() : QString());
}

} // namespace platform
