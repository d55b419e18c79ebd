#pragma once
// The logged-in user's rights, as the session package gives them: 1 means "not allowed";
// 0 and null (no rights row) mean allowed.

namespace korva {

struct Direitos {
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
};

// Reads them on "Data_Base" in a query of its own, released on every path.
Direitos LeDireitos();

} // namespace korva
