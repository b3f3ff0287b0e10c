#include "desktop/EndSignals.h"

#include "base/HandlerGuard.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// What the signal handler may touch: plain values, written before the
// handlers are installed.
volatile std::sig_atomic_t noteFd = -1;
volatile std::sig_atomic_t noted = 0;

extern "C" void noteEndSignal(int number)
{
    if (noted) {
        // The second one: as if there were no handler. The signal is blocked
        // while this runs and ends the program once it returns.
        std::signal(number, SIG_DFL);
        std::raise(number);
        return;
    }
    noted = 1;
    const int savedErrno = errno;
    const char byte = static_cast<char>(number);
    // Nonblocking: a full socket holds a byte already, which is all it takes.
    [[maybe_unused]] const ssize_t written = write(noteFd, &byte, 1);
    errno = savedErrno;
}

} // namespace

EndSignals::EndSignals()
{
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, ends) != 0)
        return; // without it the signals keep their default: they end the program at once
    noteFd = ends[1];
    noted = 0;
    m_notifier = new QSocketNotifier(ends[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &EndSignals::onNoted);

    struct sigaction action {};
    action.sa_handler = &noteEndSignal;
    sigemptyset(&action.sa_mask);
    for (const int number : kSignals)
        sigaddset(&action.sa_mask, number); // one handler at a time for all three
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        sigaction(kSignals[i], nullptr, &m_earlier[i]);
        if (m_earlier[i].sa_handler != SIG_IGN)
            sigaction(kSignals[i], &action, nullptr);
    }
}

EndSignals::~EndSignals()
{
    if (!m_notifier)
        return;
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        if (m_earlier[i].sa_handler != SIG_IGN)
            sigaction(kSignals[i], &m_earlier[i], nullptr);
    }
    close(noteFd);
    noteFd = -1;
    // The notifier goes before its socket: it watches it until then.
    const int fd = m_notifier->socket();
    delete m_notifier;
    close(fd);
}

void EndSignals::setHandler(std::function<void()> handler)
{
    m_handler = std::move(handler);
}

void EndSignals::onNoted()
{
    // Once, its byte left unread: a second signal ends the program by itself.
    m_notifier->setEnabled(false);
    if (m_handler)
        HandlerGuard::run(m_handler);
    else
        QCoreApplication::exit(0);
}
