#pragma once

#include "settings/DiskFile.h"
#include "settings/IniDocument.h"
#include "settings/TimerSettings.h"

#include <QSize>
#include <QString>

#include <vector>

// The settings file "Zieh.ini" (beside the program, or the user's own, see
// SettingsLocation): one table of its sections, keys and defaults, what is
// read at start-up and the saves made while the program runs. It knows
// nothing of widgets: the window's place is handed in, and so are the sizes
// that centring needs.
//
// It keeps the rules of the Windows private-profile service (see
// IniDocument): section and key names match without regard to case, the file
// is Windows-1252 or UTF-16LE text, every write reaches the disk before it
// returns. A missing file reads as empty; a write creates the file, the
// section and the key as needed and leaves every other line as it was. The
// file name itself matches without regard to case too: an existing file in
// the folder whose name differs only in case is the file.
//
// Each write reads, changes and replaces the file under a lock that other
// processes writing it respect (see DiskFile): all the keys of one write in
// one replacement, all or nothing. No value, key or section name reaches the
// file with a line break or a NUL in it (see IniDocument::withValues).
//
// Every write raises AppError("In <file> kann nicht geschrieben werden", with
// the reason) when refused; the file is then left as it was.
class SettingsFile {
public:
    // preset: what the first write starts from while the file is missing
    // (read under the write's lock). lockWait: how a write waits while
    // another program writes the file.
    explicit SettingsFile(const QString &fileName, DiskFile::Seed preset = {},
                          DiskFile::LockWait lockWait = {});

    // The full name of the file that is read and written.
    const QString &fileName() const { return m_fileName; }
    // "Zieh.ini" in the folder.
    static QString pathIn(const QString &folder);

    // What start-up reads, in this order: the window's left and top edge, the
    // three flags, the slider position, then the rest of the record.
    struct Contents {
        int left = 0;
        int top = 0;
        // Whether left and top came from the file; a window is centred
        // where they did not (see defaultLeft and defaultTop).
        bool leftStored = false;
        bool topStored = false;
        int sliderPosition = 12;
        TimerSettings settings;
        // The file is larger than DiskFile::kMaxSize and was not read: all
        // of the above are the defaults.
        bool tooLarge = false;
        // Why a file that is there was not read (see DiskFile): all of the
        // above are then the defaults. Empty when it was read or is missing.
        QString unreadReason;
    };
    // The file is read once. Reading never fails: missing keys, and integer
    // keys without an integer value, give the defaults.
    Contents read() const;

    // The edges of a window of windowSize centred on a screen of screenSize at the origin.
    static int defaultLeft(QSize screenSize, QSize windowSize);
    static int defaultTop(QSize screenSize, QSize windowSize);

    // At every start of a countdown.
    void writeSliderPosition(int position);
    // On closing the main window: both edges in one replacement of the file.
    void writeWindowPosition(int left, int top);

    // The settings dialog's "&Speichern", as one replacement of the file, in
    // this order: the slider position, the alarm kind (only withAlarmKind),
    // the tones, the sound file, heading and message, the preset labels and
    // times, then the three option flags.
    void writeDialogValues(int sliderPosition, const TimerSettings &settings, bool withAlarmKind);

    // The file as it is now, read once. A file larger than DiskFile::kMaxSize
    // reads as empty and sets *tooLarge; one that is there but may not be read
    // (see DiskFile) reads as empty and puts the reason in *unreadReason.
    IniDocument load(bool *tooLarge = nullptr, QString *unreadReason = nullptr) const;
    // Any keys, in one replacement of the file.
    void write(const std::vector<IniChange> &changes);

private:
    QString m_fileName;
    DiskFile::Seed m_preset;
    DiskFile::LockWait m_lockWait;
};
