#include "widgets/timerwindow/TimerWindowControls.h"

#include "settings/TimerSettings.h"
#include "timer/AboutText.h"
#include "widgets/common/PushButton.h"
#include "widgets/common/WindowLook.h"
#include "widgets/timerwindow/AlarmAnnouncement.h"
#include "widgets/timerwindow/HeadingLabel.h"
#include "widgets/timerwindow/MenuBarItem.h"
#include "widgets/timerwindow/PresetPanel.h"
#include "widgets/timerwindow/RunTimePanel.h"
#include "widgets/timerwindow/StatusBar.h"
#include "widgets/timerwindow/StepSlider.h"

#include <QAction>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>

namespace {

constexpr QSize kClientSize(514, 258);
constexpr int kStatusBarHeight = 19;
constexpr int kStartValuePanelWidth = 168;

} // namespace

TimerWindowControls::TimerWindowControls(QMainWindow &window)
{
    // First: the controls size themselves by the font they are given.
    window.setFont(WindowLook::dialogFont());
    auto *client = new QWidget(&window);
    client->setFixedSize(kClientSize);
    window.setCentralWidget(client);
    window.layout()->setSizeConstraint(QLayout::SetFixedSize);

    headingLabel = new HeadingLabel(TimerSettings::defaultHeading(), client);
    headingLabel->setObjectName(QStringLiteral("headingLabel"));
    headingLabel->setGeometry(4, -4, 505, 39);
    headingLabel->setToolTip(AboutText::credit());
    alarmAnnouncement = new AlarmAnnouncement(client);
    alarmAnnouncement->setObjectName(QStringLiteral("alarmAnnouncement"));
    alarmAnnouncement->setGeometry(headingLabel->geometry());

    sliderPanel = new RunTimePanel(client);
    sliderPanel->setObjectName(QStringLiteral("sliderPanel"));
    sliderPanel->setGeometry(172, 48, 337, 185);
    slider = sliderPanel->slider();

    presetPanel = new PresetPanel(client);
    presetPanel->setObjectName(QStringLiteral("presetPanel"));
    presetPanel->setGeometry(4, 48, 161, 185);

    startButton = new PushButton(QStringLiteral("Start"), client);
    startButton->setObjectName(QStringLiteral("startButton"));
    startButton->setGeometry(393, 197, 80, 26);
    startButton->raise(); // in front of the slider panel's lower right part
    startButton->setContextMenuPolicy(Qt::CustomContextMenu);

    // Start is first in the tab order, then the presets, then the slider.
    QWidget::setTabOrder(startButton, presetPanel->firstButton());
    QWidget::setTabOrder(presetPanel->lastButton(), slider);

    statusBar = new StatusBar(kStartValuePanelWidth, client);
    statusBar->setObjectName(QStringLiteral("statusBar"));
    statusBar->setGeometry(0, kClientSize.height() - kStatusBarHeight, kClientSize.width(), kStatusBarHeight);

    tickTimer = new QTimer(&window);
    tickTimer->setObjectName(QStringLiteral("tickTimer"));
    tickTimer->setInterval(1000);
    tickTimer->setTimerType(Qt::PreciseTimer);

    settingsAction = window.menuBar()->addAction(QStringLiteral("&Einstellungen"));
    settingsAction->setObjectName(QStringLiteral("settingsAction"));
    aboutAction = new MenuBarItem(QStringLiteral("&?"), QStringLiteral("Über Ziehwart"), *window.menuBar());
    aboutAction->setObjectName(QStringLiteral("aboutAction"));
}
