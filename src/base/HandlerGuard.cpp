/*
 * Holds the one reporter that error messages go to.
 */
#include "base/HandlerGuard.h"

#include "base/StderrNotice.h"

namespace {
HandlerGuard::Reporter reporter;
} // namespace

void HandlerGuard::setReporter(Reporter newReporter)
{
    reporter = std::move(newReporter);
}

void HandlerGuard::report(const QString &message)
{
    // Calling an empty reporter would throw, which ends the program when run(), being noexcept, is
    // the caller.
    if (reporter)
        reporter(message);
    else
        StderrNotice::say(message);
}
