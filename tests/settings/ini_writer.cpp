// Writes keys into an INI file the way the program does, for the tests that
// need other processes (or another user) writing it:
//   ini_writer <file> <section> <key prefix> <count>
// writes <prefix>1 … <prefix><count>, each set to its number, one write each.
//   ini_writer --per-user <program folder> <user folder> <slider position>
// saves the slider position as the program does for a user with a per-user
// file (the first write starting from the preset beside the program).
// Exit code 1 with the error's message on stderr when a write is refused.
#include "base/AppError.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsLocation.h"

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc == 5 && QByteArray(argv[1]) == "--per-user") {
        try {
            SettingsLocation::perUser(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]))
                .forWriting()
                ->writeSliderPosition(QByteArray(argv[4]).toInt());
        } catch (const AppError &e) {
            std::fprintf(stderr, "%s\n", e.message().toLocal8Bit().constData());
            return 1;
        }
        return 0;
    }
    if (argc != 5) {
        std::fputs("usage: ini_writer <file> <section> <key prefix> <count>\n", stderr);
        return 2;
    }
    const QString section = QString::fromLocal8Bit(argv[2]);
    const QString prefix = QString::fromLocal8Bit(argv[3]);
    const int count = QByteArray(argv[4]).toInt();
    try {
        SettingsFile ini(QString::fromLocal8Bit(argv[1]));
        for (int i = 1; i <= count; ++i)
            ini.write({{section, prefix + QString::number(i), QString::number(i)}});
    } catch (const AppError &e) {
        std::fprintf(stderr, "%s\n", e.message().toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
