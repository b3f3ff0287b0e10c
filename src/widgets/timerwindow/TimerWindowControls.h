#pragma once

#include "settings/TimerSettings.h"

#include <array>

class AlarmAnnouncement;
class QAction;
class QFrame;
class QLabel;
class QMainWindow;
class QPushButton;
class QTimer;
class StepSlider;

// The timer window's controls, built in their places: the heading (with the
// alarm's announcement for screen readers over it), the run-time panel (a
// caption, a slider of 41 positions of 15 seconds each and its minute scale),
// the panel of six preset buttons, Start, the status bar of two sunken panels,
// the one-second timer and the menu. The window wires them.
struct TimerWindowControls {
    explicit TimerWindowControls(QMainWindow &window);

    QLabel *headingLabel = nullptr;
    AlarmAnnouncement *alarmAnnouncement = nullptr;
    QFrame *sliderPanel = nullptr;
    QLabel *sliderCaption = nullptr;
    StepSlider *slider = nullptr;
    std::array<QPushButton *, TimerSettings::kPresetCount> presetButtons{};
    QPushButton *startButton = nullptr;
    std::array<QLabel *, 2> statusPanels{}; // the start value; the remaining time, to the right edge
    QTimer *tickTimer = nullptr;
    QAction *settingsAction = nullptr;
    QAction *aboutAction = nullptr;
};
