#pragma once

class AlarmAnnouncement;
class PresetPanel;
class QAction;
class QLabel;
class QMainWindow;
class QPushButton;
class QTimer;
class RunTimePanel;
class StatusBar;
class StepSlider;

// The timer window's controls, built in their places: the heading (with the
// alarm's announcement for screen readers over it), the run-time panel with its
// slider, the preset panel, Start, the status bar, the one-second timer and
// the menu. The window wires them.
struct TimerWindowControls {
    explicit TimerWindowControls(QMainWindow &window);

    QLabel *headingLabel = nullptr;
    AlarmAnnouncement *alarmAnnouncement = nullptr;
    RunTimePanel *sliderPanel = nullptr;
    StepSlider *slider = nullptr;
    PresetPanel *presetPanel = nullptr;
    QPushButton *startButton = nullptr;
    StatusBar *statusBar = nullptr;
    QTimer *tickTimer = nullptr;
    QAction *settingsAction = nullptr;
    QAction *aboutAction = nullptr;
};
