#pragma once
// Runs an event handler so that no exception escapes into Qt's event loop: a SilentAbort is
// dropped (the action has shown its own message), anything else goes to the installed
// exception handler (the application's error window). Without one installed, the error's text
// is shown in an error dialog.
//
//   connect(button, &QPushButton::clicked, this, HandlerGuard::wrap([this] { B_NovoClick(); }));

#include <QString>

#include <exception>
#include <functional>
#include <utility>

namespace platform {

class HandlerGuard {
public:
    using Handler = std::function<void(std::exception_ptr)>;

    // Returns the handler it replaces.
    static Handler setHandler(Handler handler);

    // True when f finished normally.
    template <class F>
    static bool run(F &&f) noexcept
    {
        try {
            std::forward<F>(f)();
            return true;
        } catch (...) {
            report(std::current_exception());
            return false;
        }
    }

    template <class F>
    static auto wrap(F f)
    {
        return [f = std::move(f)](auto &&...) { run(f); };
    }

    // Hands an exception to the handler; drops a SilentAbort. Never throws.
    static void report(std::exception_ptr error) noexcept;
    // The text of an exception, as the default handler shows it.
    static QString describe(std::exception_ptr error);
};

} // namespace platform
