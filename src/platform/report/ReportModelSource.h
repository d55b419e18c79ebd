#pragma once
// Rows of a Qt item model as a report source, so that a listing can print what a view shows.
// Fields are the model's columns, named by the header text (Qt::DisplayRole) unless names are
// given; values are read in Qt::EditRole, the raw value, so that masks and sums see numbers.

#include "ReportDataSource.h"

#include <QPointer>

class QAbstractItemModel;

namespace platform::report {

class ReportModelSource : public ReportDataSource
{
public:
    // `fieldNames[i]` names column i; empty: the header texts. The model must outlive reading.
    explicit ReportModelSource(const QAbstractItemModel *model, QStringList fieldNames = {});

    int rowCount() const override;
    bool moveTo(int row) override;
    QVariant value(const QString &field) const override;
    QMetaType::Type fieldType(const QString &field) const override;
    // Qt::DisplayRole, as a view over the model shows it.
    QString displayText(const QString &field) const override;

private:
    int columnOf(const QString &field) const;

    QPointer<const QAbstractItemModel> m_model;
    QStringList m_fields;
    int m_row = -1;
};

} // namespace platform::report
