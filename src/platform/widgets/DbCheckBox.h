#pragma once
// A check box bound to a field: checked when the field holds the checked value ("1" by
// default), unchecked otherwise (null included). A click writes the checked or unchecked value
// ("0") at once, putting the dataset into edit state when it is browsing; a numeric field
// receives the number. It does not change while read-only or while the dataset does not accept
// changes.

#include "FieldDataLink.h"

#include <QCheckBox>

namespace platform {

class DbCheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit DbCheckBox(QWidget *parent = nullptr);
    DbCheckBox(DataSource *source, const QString &fieldName, const QString &text, QWidget *parent = nullptr);

    DataSource *dataSource() const { return m_link.dataSource(); }
    void setDataSource(DataSource *source) { m_link.setDataSource(source); }
    QString dataField() const { return m_link.fieldName(); }
    void setDataField(const QString &name) { m_link.setFieldName(name); }
    Field *field() const { return m_link.field(); }

    QString valueChecked() const { return m_checked; }
    void setValueChecked(const QString &value);
    QString valueUnchecked() const { return m_unchecked; }
    void setValueUnchecked(const QString &value) { m_unchecked = value; }

    bool isReadOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }

protected:
    void nextCheckState() override;

private:
    bool writable() const { return !m_readOnly && m_link.canModify(); }
    void load();
    void write(bool checked);

    FieldDataLink m_link;
    QString m_checked = QStringLiteral("1"), m_unchecked = QStringLiteral("0");
    bool m_readOnly = false;
};

} // namespace platform
