#pragma once

#include <QDBusConnection>
#include <QString>

#include <chrono>

// The session bus as the program and its libraries reach it. A bus that takes
// a connection and never answers (its daemon stopped or hung, a socket nobody
// serves) would hold whoever connects without end: Qt on the GUI thread before
// the window shows, the sound library as it opens the audio device. So the bus
// is first asked, within a bound, to begin a connection (its authentication
// handshake); the program connects only to a bus that answered (or on a
// transport not checked here), as Qt's default session connection, which Qt's
// own users (accessibility, the menu bar) share; and libdbus's default session
// bus, which a library finds by itself, fails at once: the sound library needs
// none for sound.
class SessionBus {
public:
    enum class State {
        Answers,   // a unix socket that began the handshake
        Unchecked, // a transport not checked here: connected without a bound
        Silent,    // took no connection, or did not answer within the bound
        None,      // no address, or no bus at it
    };

    // Asks libdbus's bus within a second, makes libdbus's default fail and
    // connects to a bus that answered. Call once, before the application
    // object and any thread (it changes the environment for a moment).
    static State find();

    // How a bus at this address answers within the bound. A list is tried as
    // libdbus tries it: the first address that takes the connection is the bus.
    static State ask(const QString &address, std::chrono::milliseconds bound);

    // The program's connection; not connected without a bus that answered.
    static QDBusConnection connection();
    // A further connection to the bus of connection(), under that name (Qt
    // finds it by the name); not connected where connection() is not.
    static QDBusConnection connection(const QString &name);

    // Why there is no connection, in words for a notice on stderr.
    static QString missingReason(State state);
};
