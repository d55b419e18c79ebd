#pragma once
// The hourglass (wait) cursor for the life of a scope: restored on every path, exceptions
// included. Guards nest. Does nothing without a GUI application.

namespace platform {

class HourglassGuard {
public:
    HourglassGuard();
    ~HourglassGuard();
    HourglassGuard(const HourglassGuard &) = delete;
    HourglassGuard &operator=(const HourglassGuard &) = delete;

private:
    bool m_set = false;
};

} // namespace platform
