#pragma once
// The rows of an open dataset as a report source. Reads every row through the dataset's
// row access, so printing does not move the dataset's current row (nor a grid over it). It
// starts on the dataset's current row: as another source of a report (ReportLayout::addSource)
// it shows the record its owner is on.

#include "ReportDataSource.h"

#include <QPointer>

namespace platform { class Dataset; }

namespace platform::report {

class ReportDatasetSource : public ReportDataSource
{
public:
    explicit ReportDatasetSource(const platform::Dataset *dataset);

    int rowCount() const override;
    bool moveTo(int row) override;
    QVariant value(const QString &field) const override;
    QMetaType::Type fieldType(const QString &field) const override;
    // In the field's display format, as a grid over the dataset shows it.
    QString displayText(const QString &field) const override;

private:
    QPointer<const platform::Dataset> m_dataset;
    int m_row = -1;
};

} // namespace platform::report
