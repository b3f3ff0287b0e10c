#pragma once

#include "base/AppError.h"

#include <QString>

#include <exception>
#include <functional>
#include <new>
#include <utility>

// Where an error that leaves an event handler ends up (every handler runs
// through run()): the rest of the handler is abandoned, the error box shows the
// message, and the program goes on. Only AppError's message is shown as it is:
// the standard library's English ones tell the user nothing to act on.
namespace HandlerGuard {

using Reporter = std::function<void(const QString &message)>;

// Who shows the message; until one is set, it goes to stderr.
void setReporter(Reporter reporter);
void report(const QString &message);

template <typename Handler> void run(Handler &&handler) noexcept
{
    try {
        std::forward<Handler>(handler)();
    } catch (const AppError &e) {
        report(e.message());
    } catch (const std::bad_alloc &) {
        report(QStringLiteral("Nicht genügend Arbeitsspeicher"));
    } catch (const std::exception &) {
        report(QStringLiteral("Interner Programmfehler"));
    } catch (...) {
        report(QStringLiteral("Unbekannter Fehler"));
    }
}

// A slot that runs the handler through the guard, whatever the signal passes.
template <typename Handler> auto guarded(Handler handler)
{
    return [handler](auto &&...) { run(handler); };
}

} // namespace HandlerGuard
