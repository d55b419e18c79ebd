#pragma once
// A label showing one field's display text at the data source's current row; it follows
// scrolling, edits and reopening. Plain text only.

#include "FieldDataLink.h"

#include <QLabel>

namespace platform {

class DbLabel : public QLabel {
    Q_OBJECT
public:
    explicit DbLabel(QWidget *parent = nullptr);
    DbLabel(DataSource *source, const QString &fieldName, QWidget *parent = nullptr);

    DataSource *dataSource() const { return m_link.dataSource(); }
    void setDataSource(DataSource *source) { m_link.setDataSource(source); }
    QString dataField() const { return m_link.fieldName(); }
    void setDataField(const QString &name) { m_link.setFieldName(name); }
    Field *field() const { return m_link.field(); }

private:
    void load();
    FieldDataLink m_link;
};

} // namespace platform
