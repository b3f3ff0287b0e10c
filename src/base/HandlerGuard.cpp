/*
 * Keeps one process-wide Reporter and hands it the messages run() makes out of exceptions; while
 * it is empty they go to stderr.
 */
#include "base/HandlerGuard.h"

#include "base/StderrNotice.h"

namespace HandlerGuard {

namespace {
Reporter &currentReporter()
{
    static Reporter reporter;
    return reporter;
}
} // namespace

void setReporter(Reporter reporter)
{
    currentReporter() = std::move(reporter);
}

void report(const QString &message)
{
    if (const Reporter &reporter = currentReporter()) {
        reporter(message);
        return;
    }
    StderrNotice::say(message);
}

} // namespace HandlerGuard
