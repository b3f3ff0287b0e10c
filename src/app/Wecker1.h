#pragma once

#include "TimerSettings.h"

#include <QMainWindow>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class IAlarmSound;
class IApplication;
class IMessageBoxes;
class ITrayIcon;
class QAction;
class QFrame;
class QLabel;
class QPushButton;
class QTimer;
class StatusBar;
class TrackBar;

// What the timer window needs from outside; tests hand in their own.
struct WeckerDependencies {
    IApplication &application;
    IMessageBoxes &messageBoxes;
    IAlarmSound &sound;
    // Creates the notification-area icon for the window; raises AppError when
    // the desktop refuses it.
    std::function<std::unique_ptr<ITrayIcon>(QMainWindow &window)> createTrayIcon;
    QString programDir;     // where Zieh.ini lies
    QStringList arguments;  // the command line without the program name and Qt's own options
};

// The timer window: heading, slider, Start, six preset buttons, status bar;
// the countdown behind them and the alarm at its end.
class TWeckerFormular : public QMainWindow {
    Q_OBJECT

public:
    explicit TWeckerFormular(const WeckerDependencies &dependencies, QWidget *parent = nullptr);
    ~TWeckerFormular() override;

    // The countdown state and its texts.
    std::uint32_t RemainingSeconds = 0;
    QString MinutesText;
    QString SecondsText;
    QString StartValueText;
    QString RemainingText;
    bool AppendTime = true;
    QString ProgramDir;
    TimerSettings Settings;

    // Handlers, public so that the tests can name them.
    void FormShow();
    void FormClose();
    void N1Click();
    void OKButtonContextPopup();
    void OKButtonClick();
    void btnDefClick(QPushButton *sender);
    void TrackBar1Change();
    void Timer1Timer();

    void UpdateTimeTexts();
    void ShowPresetButtons();
    void SetPresetButton(QPushButton *button, const QString &label, std::int32_t seconds);
    void SaveSliderPosition();
    void StartCountdown(bool fromPreset);
    void RunAlarm();

    static QString aboutText();
    static QString shortAboutText();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void createControls();
    void switchTimerOn();
    void showAlarmMessageNow(bool wasOffScreen);
    void closeModalWindows();

    IApplication &m_application;
    IMessageBoxes &m_messageBoxes;
    IAlarmSound &m_sound;
    QString m_initialProgramDir;
    QStringList m_arguments;
    bool m_startUpDone = false;
    bool m_alarmRunning = false;

    QLabel *lbMeldung = nullptr;
    QFrame *Panel1 = nullptr;
    QLabel *lbRegler = nullptr;
    TrackBar *TrackBar1 = nullptr;
    QPushButton *OKButton = nullptr;
    StatusBar *StatusBar2 = nullptr;
    QFrame *Panel3 = nullptr;
    QLabel *Label14 = nullptr;
    std::array<QPushButton *, 6> btnDef{};
    QTimer *Timer1 = nullptr;
    QAction *Einstellungen1 = nullptr;
    QAction *N1 = nullptr;
    std::unique_ptr<ITrayIcon> StTray;
};
