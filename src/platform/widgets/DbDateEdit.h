#pragma once
// A date edit bound to a field: masked "dd/mm/yyyy" input, shows the date without its time
// and stores a date without time (midnight, in a date-time field). An empty mask stores null.
// Everything else as DbEdit: written on leaving, leave handler, colours.

#include "DbEdit.h"

namespace platform {

class DbDateEdit : public DbEdit {
    Q_OBJECT
public:
    explicit DbDateEdit(QWidget *parent = nullptr);
    DbDateEdit(DataSource *source, const QString &fieldName, QWidget *parent = nullptr);

    // The date shown (the field's, or what was typed); invalid when empty or not a date.
    QDate date() const;

protected:
    QString textFor(const Field &field, bool focused) const override;
    QVariant valueFor(const Field &field, const QString &text) const override;
};

} // namespace platform
