#pragma once
// Owner of a PGresult: cleared on every path.

#include <libpq-fe.h>

#include <memory>

namespace platform {

struct PgResultDeleter {
    void operator()(PGresult *r) const { PQclear(r); }
};
using PgResultPtr = std::unique_ptr<PGresult, PgResultDeleter>;

} // namespace platform
