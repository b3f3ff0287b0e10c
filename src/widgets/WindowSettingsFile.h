#pragma once

#include "settings/SettingsFile.h"
#include "settings/SettingsLocation.h"

#include <QString>

#include <optional>

class QWidget;

// Zieh.ini as the timer window uses it: read once, before the window is
// first shown, which it places where the file says; written at every start of
// a countdown and at the close. A file found too large to read is never
// written over: the run goes on with the defaults.
class WindowSettingsFile {
public:
    // Without managesPlace the window system keeps the window's place:
    // "Links" and "Oben" are then neither applied nor written.
    WindowSettingsFile(SettingsLocation location, bool managesPlace);

    // Reads the file and places the window by its frame.
    void read(QWidget &window);
    // What was read; nothing when reading did not get that far.
    const std::optional<SettingsFile::Contents> &stored() const { return m_stored; }
    // What the start-up tells when the file was too large to read; empty otherwise.
    const QString &unreadMessage() const { return m_unreadMessage; }
    // The file every save goes to; nothing while this run saves nothing.
    std::optional<SettingsFile> forWriting() const;
    void saveWindowPosition(const QWidget &window) const;

private:
    SettingsLocation m_location;
    bool m_managesPlace;
    bool m_saves = true;
    std::optional<SettingsFile::Contents> m_stored;
    QString m_unreadMessage;
};
