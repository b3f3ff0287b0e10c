#pragma once

// What the tests of the settings file on disk share: a folder of their own,
// emptied before each test, the writer process, and the checks of a save.
// INI_WRITER and AS_NOBODY name the writer program and the script that runs
// a program as the user nobody.

#include "base/AppError.h"
#include "base/IEventPump.h"
#include "settings/DiskFile.h"
#include "settings/SettingsFile.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <array>
#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using TestFiles::readAll;
using TestFiles::writeAll;

// Lowers the largest file this process may write for as long as it lives, so
// that a write is refused by the system (root ignores permission bits).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_saved);
        rlimit lowered = m_saved;
        lowered.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &m_saved); }

private:
    rlimit m_saved{};
};

// Ends the test process (SIGALRM) when a step hangs instead of returning.
class Watchdog {
public:
    explicit Watchdog(unsigned seconds) { alarm(seconds); }
    ~Watchdog() { alarm(0); }
};

inline struct stat statOf(const QString &path, bool followLinks = true)
{
    struct stat st {};
    const QByteArray name = QFile::encodeName(path);
    if (followLinks)
        ::stat(name.constData(), &st);
    else
        ::lstat(name.constData(), &st);
    return st;
}

// The error box's text for a refused write, with its reason.
inline QString refusedMessage(const QString &path, const QString &reason)
{
    return QStringLiteral("In %1 kann nicht geschrieben werden: %2").arg(path, reason);
}

inline const QString kForeignLink =
    u"Der Pfad führt über eine symbolische Verknüpfung eines anderen Benutzers zu "
    u"einer Datei, die nicht ihm gehört"_qs;

// Whether a folder holds a temp file of a save of Zieh.ini.
inline bool holdsATempFile(const QStringList &entries)
{
    const QString prefix = QString::fromLatin1(DiskFile::tempFileName("Zieh.ini"));
    return std::any_of(entries.begin(), entries.end(),
                       [&](const QString &e) { return e.startsWith(prefix); });
}

inline constexpr uid_t kNobody = 65534;

// Counts how often a waiting write lets the program's events run.
class CountingPump : public IEventPump {
public:
    int calls = 0;
    void deliverPendingEvents() override { ++calls; }
};

// The message of the AppError that the step raises, or nothing.
inline QString raisedBy(const std::function<void()> &step)
{
    try {
        step();
    } catch (const AppError &e) {
        return e.message();
    }
    return QString();
}

// The names in a folder, hidden ones too.
inline QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

// Each test program's own folder, emptied before each test by init().
class SettingsFileFixture : public QObject {
protected:
    QTemporaryDir m_dir;
    QString path(const QString &name) const { return m_dir.filePath(name); }

    // The command prefix that runs a program as the unprivileged user nobody,
    // from a copy that nobody can reach wherever the build folder lies
    // (tests/support/as_nobody.sh): empty unless the tests run as root and
    // setpriv is installed.
    static QStringList asNobodyWhereRoot()
    {
        if (geteuid() != 0 || QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty())
            return {};
        return {QStringLiteral("bash"), QStringLiteral(AS_NOBODY)};
    }

    // A program folder "prog" in the given folder, which nobody may reach;
    // empty if it could not be made.
    static QString programFolderIn(const QTemporaryDir &top)
    {
        const QString folder = top.filePath(QStringLiteral("prog"));
        if (::chmod(QFile::encodeName(top.path()).constData(), 0755) != 0 || !QDir().mkdir(folder))
            return QString();
        return folder;
    }

    // 2000 lines of a section of their own, which every save must keep.
    static QByteArray fillerLines()
    {
        QByteArray filler = "[Platz]\n";
        for (int i = 0; i < 2000; ++i)
            filler += "Zeile" + QByteArray::number(i) + "=" + QByteArray(40, 'x') + "\n";
        return filler;
    }

    // Starts the writer program with the given arguments (the file, the
    // section, the keys' prefix, how many) through the given command prefix
    // (empty: directly).
    static void startWriter(QProcess &writer, QStringList prefix, const QStringList &arguments)
    {
        prefix << QStringLiteral(INI_WRITER) << arguments;
        writer.start(prefix.takeFirst(), prefix);
    }

    // Two writer processes at once, each saving `count` keys of its own one
    // by one ("Links1"... and "Rechts1"... in [Beide]), started through the
    // given command prefix (empty: directly). Afterwards every key of both is
    // in the file: no save lost what the other wrote.
    static void runTwoWritersAtOnce(const QString &file, int count, const QStringList &prefix)
    {
        std::array<QProcess, 2> writers;
        const std::array<QString, 2> names = {u"Links"_qs, u"Rechts"_qs};
        for (std::size_t w = 0; w < writers.size(); ++w)
            startWriter(writers[w], prefix,
                        {file, QStringLiteral("Beide"), names[w], QString::number(count)});
        for (QProcess &writer : writers) {
            QVERIFY(writer.waitForFinished(120000));
            QVERIFY2(writer.exitCode() == 0, writer.readAllStandardError().constData());
        }
        const IniDocument document = SettingsFile(file).load();
        for (const QString &name : names) {
            for (int i = 1; i <= count; ++i)
                QCOMPARE(document.readInteger(QStringLiteral("Beide"), name + QString::number(i), -1), i);
        }
    }

    void emptyTheFolder()
    {
        QVERIFY(m_dir.isValid());
        for (const QString &entry : entriesOf(m_dir.path())) {
            QFile::remove(m_dir.filePath(entry));
            QDir(m_dir.filePath(entry)).removeRecursively();
        }
    }
};
