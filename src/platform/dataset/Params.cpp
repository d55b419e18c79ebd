#include "Params.h"

#include "DbError.h"

namespace platform {

void Param::setValue(const QVariant &v)
{
    if (m_type == FieldType::Unknown && v.isValid() && !v.isNull())
        m_type = pgtype::guess(v);
    m_value = pgtype::coerce(m_type, v);
}

Param *Params::find(const QString &name)
{
    for (Param &p : m_list)
        if (p.name().compare(name, Qt::CaseInsensitive) == 0)
            return &p;
    return nullptr;
}

Param &Params::byName(const QString &name)
{
    if (Param *p = find(name))
        return *p;
    throw DatasetError(QStringLiteral("Parameter '%1' not found").arg(name));
}

void Params::rebuild(const QStringList &names)
{
    std::vector<Param> fresh;
    fresh.reserve(size_t(names.size()));
    for (const QString &n : names) {
        if (Param *old = find(n)) {
            Param p(n);
            p.setNull(old->dataType());
            if (!old->isNull())
                p.setValue(old->value());
            fresh.push_back(p);
        } else {
            fresh.emplace_back(n);
        }
    }
    m_list = std::move(fresh);
}

QStringList Params::names() const
{
    QStringList out;
    for (const Param &p : m_list)
        out << p.name();
    return out;
}

void ParamBinding::add(FieldType type, const QVariant &value)
{
    bool null = !value.isValid() || value.isNull();
    if (type == FieldType::Unknown && !null)
        type = pgtype::guess(value);
    // The statements were written for a database where '' is null (NVL, DECODE, TO_NUMBER of
    // an empty value): an empty text goes as null.
    if (type == FieldType::String && !null && value.toString().isEmpty())
        null = true;
    m_types.push_back(pgtype::paramOid(type));
    m_data.push_back(null ? QByteArray() : pgtype::encode(type, value));
    m_null.push_back(null);
    m_lengths.push_back(int(m_data.back().size()));
    m_formats.push_back(type == FieldType::Blob ? 1 : 0);
}

const char *const *ParamBinding::values() const
{
    // Taken at the last moment: the byte arrays may have moved while the vector grew.
    m_ptrs.resize(m_data.size());
    for (size_t i = 0; i < m_data.size(); ++i)
        m_ptrs[i] = m_null[i] ? nullptr : m_data[i].constData();
    return m_ptrs.data();
}

} // namespace platform
