/*
 * Asks the session package for three flags in one SELECT from DUAL and turns them into a Direitos
 * value; NVL makes a null flag 0, and only an exact 1 sets a restriction.
 */
#include "Direitos.h"

#include "data/U_Datamodule_Library.h"
#include "platform/dataset/Query.h"
#include "platform/dataset/SqlParams.h"

namespace korva {

namespace {

const QStringList SqlDireitos = platform::sqlLines(uR"(
SELECT NVL(pkg_korva.get_NO_INSERT(),0) NO_INSERT, NVL(pkg_korva.get_NO_UPDATE(),0) NO_UPDATE, NVL(pkg_korva.get_NO_DELETE(),0) NO_DELETE from DUAL)");

} // namespace

Direitos LeDireitos()
{
    platform::Query q(&Data_Base());
    q.setSql(SqlDireitos);
    q.open();
    Direitos d;
    d.NO_Insert = q.fieldByName(QStringLiteral("NO_INSERT")).asInteger() == 1;
    d.NO_Update = q.fieldByName(QStringLiteral("NO_UPDATE")).asInteger() == 1;
    d.NO_Delete = q.fieldByName(QStringLiteral("NO_DELETE")).asInteger() == 1;
    return d;
}

} // namespace korva
