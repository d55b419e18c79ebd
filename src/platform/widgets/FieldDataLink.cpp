/*
 * Resolves a source and a field name to a field and passes the source's signals on to the bound
 * control. Changing either binding emits all three signals, so the control reloads, updates its
 * read-only state and drops typed text.
 */
#include "FieldDataLink.h"

namespace platform {

void FieldDataLink::setDataSource(DataSource *source)
{
    // Setting the same source again emits nothing, so typed text survives it.
    if (m_source == source)
        return;
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = source;
    if (source) {
        connect(source, &DataSource::dataChanged, this, &FieldDataLink::dataChanged);
        connect(source, &DataSource::stateChanged, this, &FieldDataLink::stateChanged);
        connect(source, &DataSource::recordReset, this, &FieldDataLink::recordReset);
        connect(source, &QObject::destroyed, this, [this] {
            emit dataChanged();
            emit stateChanged();
            emit recordReset();
        });
    }
    emit dataChanged();
    emit stateChanged();
    emit recordReset();
}

void FieldDataLink::setFieldName(const QString &name)
{
    if (m_fieldName == name)
        return;
    m_fieldName = name;
    emit dataChanged();
    emit stateChanged();
    emit recordReset();
}

Field *FieldDataLink::field() const
{
    Dataset *ds = dataset();
    if (!ds || !ds->isActive() || m_fieldName.isEmpty())
        return nullptr;
    // Looked up by name on every call and not kept, so no field pointer outlives a reopened
    // dataset here.
    return ds->findField(m_fieldName);
}

bool FieldDataLink::canModify() const
{
    return field() && dataset()->canModify();
}

bool FieldDataLink::editing() const
{
    const Dataset *ds = dataset();
    return ds && (ds->state() == Dataset::State::Edit || ds->state() == Dataset::State::Insert);
}

bool FieldDataLink::edit()
{
    if (!canModify())
        return false;
    if (!editing())
        dataset()->edit();
    // The state is read again after edit(), so the caller learns whether the dataset really
    // entered edit state.
    return editing();
}

} // namespace platform
