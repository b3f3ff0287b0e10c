#pragma once

#include "desktop/IEndRequests.h"

#include <QObject>

#include <array>
#include <csignal>

class QSocketNotifier;

// SIGTERM (a logout, kill), SIGINT (Ctrl+C) and SIGHUP (the terminal gone)
// as requests to end the program, noted in a socket pair and handled by the
// event loop. A second signal, while the program is still ending after the
// first, ends it at once, as without a handler. A signal the program was
// started to ignore (nohup, a background job) stays ignored.
//
// One object at a time, created after the application object, on its thread;
// its destruction puts the signals' earlier handling back.
class EndSignals : public QObject, public IEndRequests {
    Q_OBJECT

public:
    EndSignals();
    ~EndSignals() override;

    void setHandler(std::function<void()> handler) override;

private:
    static constexpr std::array<int, 3> kSignals{SIGTERM, SIGINT, SIGHUP};

    void onNoted();

    QSocketNotifier *m_notifier = nullptr; // on the socket pair's other end
    std::array<struct sigaction, kSignals.size()> m_earlier{};
    std::function<void()> m_handler;
};
