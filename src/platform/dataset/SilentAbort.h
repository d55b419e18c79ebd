#pragma once
// The framework's "stop here, the user has already been told": an action that has shown its own
// message ends with this exception. HandlerGuard drops it without showing anything.

#include <exception>

namespace platform {

class SilentAbort : public std::exception {
public:
    const char *what() const noexcept override { return "operation aborted"; }
};

} // namespace platform
