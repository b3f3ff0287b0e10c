#pragma once

#include "base/SystemBootClock.h"
#include "settings/SettingsLocation.h"
#include "settings/TimerSettings.h"
#include "timer/CountdownRun.h"
#include "timer/SettingsEditing.h"
#include "widgets/timerwindow/TimerWindowControls.h"

#include <QMainWindow>
#include <QString>

#include <optional>

class Application;
class IAlarmNotifier;
class IAlarmSound;
class ILauncherEntry;
class IMessageBoxes;

// What the timer window needs from outside; tests hand in their own.
struct TimerWindowDependencies {
    Application &application;
    IMessageBoxes &messageBoxes;
    IAlarmSound &sound;
    // Where Zieh.ini is read and written; a write that waits for another
    // program lets the application's events run meanwhile, for a bounded time.
    SettingsLocation settingsLocation;
    // The run time in seconds to start with at once, as given on the command line.
    std::optional<QString> runTimeArgument{};
    // The dialog behind "&Einstellungen"; without one the menu item is off.
    ISettingsDialog *settingsDialog = nullptr;
    // The countdown's clock; without one, the system's boot-time clock.
    const IBootClock *bootClock = nullptr;
    // The alarm's notice on the desktop; without one the window alone tells.
    IAlarmNotifier *alarmNotifier = nullptr;
    // False where the window system keeps a window's place and its coming
    // back to itself (Wayland): "Links" and "Oben" are then neither applied
    // nor written, and the alarm leaves the window where it is.
    bool managesOwnWindow = true;
    // The task-bar or dock entry; without one the title alone shows the time.
    ILauncherEntry *launcherEntry = nullptr;
};

// The timer window: heading, slider, Start, six preset buttons and a status
// bar, with the countdown behind them and the alarm at its end.
class TimerWindow : public QMainWindow, private CountdownView, private SettingsView {
    Q_OBJECT

public:
    explicit TimerWindow(const TimerWindowDependencies &dependencies, QWidget *parent = nullptr);
    ~TimerWindow() override;

    // Shows the window for the first time with its start-up sequence: reads
    // the settings file, places the window and, with a run time from the
    // command line, starts. Called once, by the program's entry.
    void startUp();

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void showAbout(const QString &text);
    void editSettings();

    // CountdownView
    void showTitle(const QString &title) override;
    void showStartValue(const QString &text) override;
    void showRemainingTime(const QString &text) override;
    void showSliderCaption(const QString &caption) override;
    void showProgress(double passedShare) override;
    void moveSlider(int position) override;
    void withdrawAlarmMessage() override;
    void disableStartButton() override;
    void startTicks() override;
    void minimize() override;

    // AlarmView
    void enableStartControls() override;
    void clearRemainingTime() override;
    void bringBack() override;
    void showAlarmMessage(const QString &message) override;
    void endAlarm() override;
    void stopTicks() override;
    void closeForQuit() override;
    void showSoundFailure() override;

    // SettingsView
    void showHeading(const QString &text) override;
    // Captions "label - m:ss", or the label alone when the settings show no
    // time; a button whose time is 0 or less is hidden.
    void showPresets(const TimerSettings &settings) override;
    // Both views
    int sliderPosition() const override;

    Application &m_application;
    IMessageBoxes &m_messageBoxes;
    ISettingsDialog *m_settingsDialog;
    IAlarmNotifier *m_notifier;
    ILauncherEntry *m_launcher;
    SettingsLocation m_settingsLocation;
    std::optional<SettingsFile::Contents> m_stored; // read once, at start-up
    std::optional<QString> m_runTimeArgument;
    bool m_wasOffScreenAtAlarm = false;
    bool m_endsWithAlarm = false;
    bool m_managesOwnWindow;
    TimerSettings m_settings;
    SystemBootClock m_systemBootClock; // when none is handed in
    CountdownRun m_run;

    TimerWindowControls m_ui;
};
