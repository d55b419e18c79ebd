#pragma once
// What a data-bound control shares: the data source and field name it shows, the field itself
// while the dataset is open, and one signal for "show the value again".
//
// A control asks field() each time instead of keeping a pointer: the dataset may be closed,
// reopened with other columns, or swapped on the data source at any moment.

#include "platform/dataset/DataSource.h"

#include <QObject>
#include <QPointer>

namespace platform {

class FieldDataLink : public QObject {
    Q_OBJECT
public:
    explicit FieldDataLink(QObject *parent = nullptr) : QObject(parent) {}

    DataSource *dataSource() const { return m_source; }
    void setDataSource(DataSource *source);
    QString fieldName() const { return m_fieldName; }
    void setFieldName(const QString &name);

    Dataset *dataset() const { return m_source ? m_source->dataset() : nullptr; }
    // Null while the dataset is closed or has no field of that name.
    Field *field() const;
    // The field exists and its dataset accepts changes.
    bool canModify() const;
    bool editing() const;   // the dataset is in edit or insert state
    // Puts the dataset into edit state when it is browsing; true when it is then editing.
    bool edit();

signals:
    void dataChanged();   // the value shown may differ: reload it
    void stateChanged();  // the dataset's state changed (and with it whether it may be edited)
    void recordReset();   // what the control holds unwritten is void (DataSource::recordReset)

private:
    QPointer<DataSource> m_source;
    QString m_fieldName;
};

} // namespace platform
