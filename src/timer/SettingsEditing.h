#pragma once

#include "settings/SettingsFile.h"
#include "timer/SettingsForm.h"

#include <QString>

#include <functional>
#include <optional>

struct TimerSettings;

// The settings dialog as the timer window sees it.
class ISettingsDialog {
public:
    virtual ~ISettingsDialog() = default;
    virtual SettingsForm form() const = 0;
    virtual void setForm(const SettingsForm &form) = 0;
    // Shows the dialog modally; true when the user saved, false when the
    // dialog was cancelled (also by the window's close button, Escape, or an
    // alarm that ends the program).
    virtual bool runModal() = 0;
};

// What the timer window shows of the settings.
class SettingsView {
public:
    virtual ~SettingsView() = default;
    virtual void showHeading(const QString &text) = 0;
    virtual void showPresets(const TimerSettings &settings) = 0;
    virtual int sliderPosition() const = 0;
};

// The menu's "&Einstellungen": fills the dialog from the record, shows it
// and, when the user saves, takes the values over into the record, the
// window and the settings file.
//
// Every text is one line, as the file keeps it: a line break pasted into a
// text (CR LF, CR or LF) becomes a blank, except at its start and end, where
// it goes; in the sound file's path every line break goes, for no file name
// the user means has one. NUL characters go everywhere.
class SettingsEditing {
public:
    // The file the values are saved to; nothing while the program saves nothing.
    using OpenSettingsFile = std::function<std::optional<SettingsFile>()>;

    SettingsEditing(ISettingsDialog &dialog, TimerSettings &settings, SettingsView &view,
                    OpenSettingsFile openFile);

    void run();

    // Takes the values over in a fixed order, each integer edit read and
    // assigned before the next one is read. A text that is no integer raises
    // AppError: what was assigned before it stays, nothing is written and the
    // presets are not shown anew. The file is written in one replacement; a
    // refused write raises too, and then neither the file, the alarm kind,
    // the flags nor the presets shown change.
    void takeOver(const SettingsForm &form);

private:
    ISettingsDialog &m_dialog;
    TimerSettings &m_settings;
    SettingsView &m_view;
    OpenSettingsFile m_openFile;
};
