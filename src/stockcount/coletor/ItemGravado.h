#pragma once
// What a record type's statement writes into a count item, read from the statement itself, so
// that the import checks a record as item entry checks an item, before anything is applied:
// the material exists and is of type "M", the quantity typed is not negative.
//
// Recognised: INSERT INTO [KORVA_MAT.]ITEM_BALANCO (columns) followed by VALUES (...) or by
// SELECT ... FROM, whose CODIGO_MATERIAL is a parameter (":CODIGO") or a column that the
// statement compares with a parameter ("M.CODIGO_MATERIAL" with "M.CODIGO_MATERIAL = :CODIGO"),
// and whose QUANTIDADE_DIGITADA is a parameter. Names without regard to case; comments are no
// part of the statement. Of any other statement the import knows nothing: the database's own
// rules are all that applies to it.

#include <QString>

namespace korva::coletor {

struct ItemGravado {
    bool gravaItem = false;   // the statement inserts count items
    QString material;         // the parameter that gives the material; empty when not known
    QString quantidade;       // the parameter that gives the quantity typed; empty when not known
};

ItemGravado ItemGravadoPor(const QString &sql);

} // namespace korva::coletor
