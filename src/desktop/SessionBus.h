#pragma once

#include <QDBusConnection>
#include <QString>

#include <chrono>
#include <optional>

// The session bus as the program and the libraries in it reach it. A bus that
// takes a connection and never answers (its daemon stopped or hung, a socket
// that nobody serves) would hold whoever connects without end: Qt connects on
// the GUI thread before the window shows, and the sound library makes a
// connection of its own as it opens the audio device. So:
// - before anything connects, the bus is asked, within a bound, to begin a
//   connection (its authentication handshake);
// - the program's connection is made only to a bus that answered (or one
//   on a transport this check does not know), under the name Qt gives its
//   default session connection, so that Qt's own users of the session bus
//   (accessibility, the menu bar) share it; a user that needs a connection
//   of its own (the tray icon) gets one to the same bus by name;
// - the session bus that a library finds by itself, through libdbus's
//   default, fails at once: the sound library goes without one, as it needs
//   none for sound.
class SessionBus {
public:
    enum class State {
        Answers,   // a unix socket that began the handshake
        Unchecked, // a transport not checked here: connected without a bound
        Silent,    // took no connection, or did not answer within the bound
        None,      // no address, or no bus at it
    };

    static constexpr std::chrono::milliseconds kAnswerBound{1000};
    // The name under which Qt's sessionBus() finds its connection.
    static constexpr char kQtDefaultName[] = "qt_default_session_bus";

    // Finds the bus's address (DBUS_SESSION_BUS_ADDRESS, else the user's bus
    // in XDG_RUNTIME_DIR, as libdbus does) and asks the bus within the bound;
    // makes libdbus's default session bus fail for every later use, and
    // connects to a bus that answered. Call once, before the application
    // object exists and before any thread starts (it changes the environment
    // for a moment), so that the connection is there before Qt looks for it.
    static SessionBus find(std::chrono::milliseconds bound = kAnswerBound);

    // How a bus at this address answers within the bound. A list of
    // addresses is tried as libdbus tries it: the first that takes the
    // connection is the bus.
    static State ask(const QString &address, std::chrono::milliseconds bound);

    // The program's connection, shared with Qt's own users of the session
    // bus; not connected when there is no bus or it did not answer.
    static QDBusConnection connection();
    // A further connection to the bus of connection(), under that name (Qt
    // finds it by the name); not connected where connection() is not.
    static QDBusConnection connection(const QString &name);

    State state() const { return m_state; }
    // Why there is no connection, in words for a notice on stderr.
    QString missingReason() const;

private:
    explicit SessionBus(State state) : m_state(state) {}
    static std::optional<QString> addressFromEnvironment();
    static void failLibraryDefault();

    State m_state;
};
