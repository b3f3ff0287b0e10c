#pragma once

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QTest>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

// Another process holding the advisory lock (flock) on a file, as a program
// stopped in the middle of a save would: flock(1) takes it and holds it for
// the given time, or until release() or the end of the holder. (--close keeps
// the lock from the command it runs, so that ending flock ends the lock.)
class LockHolder {
public:
    LockHolder(const QString &lockPath, int seconds) : m_lockPath(lockPath)
    {
        m_process.start(QStringLiteral("flock"),
                        {QStringLiteral("--exclusive"), QStringLiteral("--close"), lockPath,
                         QStringLiteral("sleep"), QString::number(seconds)});
    }
    ~LockHolder() { release(); }
    LockHolder(const LockHolder &) = delete;
    LockHolder &operator=(const LockHolder &) = delete;

    // Whether the lock is held within the time: tried from a descriptor of
    // this process's own, which the holder's lock keeps out.
    bool waitUntilHeld(int ms = 30000) const
    {
        const QDeadlineTimer deadline(ms);
        while (!deadline.hasExpired()) {
            if (m_process.state() == QProcess::NotRunning)
                return false;
            const int fd = ::open(QFile::encodeName(m_lockPath).constData(), O_RDONLY | O_CLOEXEC);
            if (fd >= 0) {
                const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
                ::close(fd);
                if (!free)
                    return true;
            }
            QTest::qSleep(10);
        }
        return false;
    }

    // Ends the holder and with it the lock.
    void release()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(30000);
        }
    }

private:
    QString m_lockPath;
    QProcess m_process;
};
