/*
 * Builds the timer window's controls at fixed pixel places in a client area of fixed size and
 * leaves their pointers in the struct for the window to use. The constructor runs once, from top
 * to bottom, and some steps rest on earlier ones: the font comes before the controls, and the
 * heading's place before the announcement that copies it. No signals are connected here and the
 * timer is not started; the window does both. The struct deletes nothing, as the widgets live in
 * Qt's parent tree under the window.
 */
#include "widgets/timerwindow/TimerWindowControls.h"

#include "timer/AboutText.h"
#include "timer/Countdown.h"
#include "widgets/common/PushButton.h"
#include "widgets/common/WindowLook.h"
#include "widgets/timerwindow/AlarmAnnouncement.h"
#include "widgets/timerwindow/HeadingLabel.h"
#include "widgets/timerwindow/MenuBarItem.h"
#include "widgets/timerwindow/StepSlider.h"

#include <QAction>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QMenuBar>
#include <QTimer>

namespace {

// The panels end at y = 48 + 185 = 233 and the status bar starts at 258 - 19 = 239, so a change to
// either height moves the gap of 6 pixels between them.
constexpr QSize kClientSize(514, 258);
constexpr int kStatusBarHeight = 19;
constexpr int kStartValuePanelWidth = 168;

// Children of the returned frame are placed relative to its own corner, not to the client area.
QFrame *raisedPanel(QWidget *parent, const QString &name, const QRect &geometry)
{
    auto *panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(1);
    panel->setGeometry(geometry);
    return panel;
}

} // namespace

TimerWindowControls::TimerWindowControls(QMainWindow &window)
{
    // First: the controls size themselves by the font they are given.
    window.setFont(WindowLook::dialogFont());
    auto *client = new QWidget(&window);
    client->setFixedSize(kClientSize);
    window.setCentralWidget(client);
    // The window is held at its layout's size hint, which takes in the menu bar as well as the
    // fixed client area, so the user can't resize it.
    window.layout()->setSizeConstraint(QLayout::SetFixedSize);

    headingLabel = new HeadingLabel(TimerSettings::defaultHeading(), client);
    headingLabel->setObjectName(QStringLiteral("headingLabel"));
    headingLabel->setGeometry(4, -4, 505, 39);
    headingLabel->setToolTip(AboutText::credit());
    alarmAnnouncement = new AlarmAnnouncement(client);
    alarmAnnouncement->setObjectName(QStringLiteral("alarmAnnouncement"));
    // Reads back the heading's rectangle, so the heading must have its geometry by now.
    alarmAnnouncement->setGeometry(headingLabel->geometry());

    sliderPanel = raisedPanel(client, QStringLiteral("sliderPanel"), QRect(172, 48, 337, 185));
    sliderCaption = WindowLook::label(QStringLiteral("Laufzeit einstellen:"), sliderPanel, QPoint(16, 8));
    sliderCaption->setObjectName(QStringLiteral("sliderLabel"));
    slider = new StepSlider(sliderPanel);
    slider->setObjectName(QStringLiteral("slider"));
    slider->setGeometry(8, 32, 297, 33);
    // Both ends count: 41 positions run from 0 to 40, and 40 steps of 15 seconds make the 10
    // minutes at the end of the scale.
    slider->setRange(0, Countdown::kLastPosition);
    slider->setSingleStep(1);
    slider->setPageStep(2);
    slider->setTickPosition(QSlider::TicksBelow);
    slider->setTickInterval(1);
    slider->setToolTip(QStringLiteral("1 Teilstrich = %1 Sekunden").arg(Countdown::kSecondsPerStep));
    slider->setAccessibleName(QStringLiteral("Laufzeit"));
    const int scaleLefts[] = {17, 43, 71, 98, 126, 153, 180, 208, 235, 263};
    for (int minute = 0; minute < 10; ++minute)
        WindowLook::label(QString::number(minute), sliderPanel, QPoint(scaleLefts[minute], 64));
    WindowLook::label(QStringLiteral("10 Min."), sliderPanel, QPoint(289, 64));

    QFrame *presetPanel = raisedPanel(client, QStringLiteral("presetPanel"), QRect(4, 48, 161, 185));
    WindowLook::label(QStringLiteral("vordefiniert:"), presetPanel, QPoint(8, 8));
    // The rows are 25 pixels apart, but the last is 24 below its neighbour. It ends at 151 + 22 =
    // 173, inside the panel's height of 185.
    constexpr std::array<int, TimerSettings::kPresetCount> tops = {27, 52, 77, 102, 127, 151};
    for (std::size_t i = 0; i < presetButtons.size(); ++i) {
        // Created without a caption; the window's showPresets sets the text, the run time in the
        // "seconds" property and whether the button is visible.
        presetButtons[i] = new PushButton(QString(), presetPanel);
        presetButtons[i]->setObjectName(QStringLiteral("presetButton%1").arg(i + 1));
        presetButtons[i]->setGeometry(8, tops[i], 141, 22);
    }

    startButton = new PushButton(QStringLiteral("Start"), client);
    startButton->setObjectName(QStringLiteral("startButton"));
    startButton->setGeometry(393, 197, 80, 26);
    startButton->raise(); // in front of the slider panel's lower right part
    // With this policy a right click emits customContextMenuRequested, which the window answers
    // with the short about text.
    startButton->setContextMenuPolicy(Qt::CustomContextMenu);

    // Start is first in the tab order, then the presets, then the slider.
    QWidget *previous = startButton;
    // Each call links only one pair, so the chain is built by carrying the last widget along; the
    // final link to the slider follows the loop.
    for (QWidget *next : presetButtons) {
        QWidget::setTabOrder(previous, next);
        previous = next;
    }
    QWidget::setTabOrder(previous, slider);

    auto *statusBar = new QWidget(client);
    statusBar->setObjectName(QStringLiteral("statusBar"));
    statusBar->setGeometry(0, kClientSize.height() - kStatusBarHeight, kClientSize.width(), kStatusBarHeight);
    // Below a gap of 2 px; the second panel reaches to the right edge.
    const int lefts[] = {0, kStartValuePanelWidth};
    // Gives widths of 166 and 346: the first panel stops 2 pixels short of the second, which
    // starts at 168 and ends at 514.
    const int widths[] = {kStartValuePanelWidth - 2, kClientSize.width() - kStartValuePanelWidth};
    for (std::size_t i = 0; i < statusPanels.size(); ++i) {
        statusPanels[i] = new QLabel(statusBar);
        statusPanels[i]->setObjectName(QStringLiteral("panel%1").arg(i));
        statusPanels[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        statusPanels[i]->setLineWidth(1);
        statusPanels[i]->setIndent(1);
        // Keeps text that looks like markup from being shown as rich text.
        statusPanels[i]->setTextFormat(Qt::PlainText);
        statusPanels[i]->setGeometry(lefts[i], 2, widths[i], kStatusBarHeight - 2);
    }

    tickTimer = new QTimer(&window);
    tickTimer->setObjectName(QStringLiteral("tickTimer"));
    tickTimer->setInterval(1000);
    // Qt's default coarse timer may be off by 5 percent, up to 50 ms on this interval, which would
    // make the seconds shown advance unevenly.
    tickTimer->setTimerType(Qt::PreciseTimer);

    settingsAction = window.menuBar()->addAction(QStringLiteral("&Einstellungen"));
    settingsAction->setObjectName(QStringLiteral("settingsAction"));
    aboutAction = new MenuBarItem(QStringLiteral("&?"), QStringLiteral("Über Ziehwart"), *window.menuBar());
    aboutAction->setObjectName(QStringLiteral("aboutAction"));
}
