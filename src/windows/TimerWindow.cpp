#include "windows/TimerWindow.h"

#include "platform/FramePlacement.h"
#include "platform/HandlerGuard.h"
#include "platform/IApplication.h"
#include "platform/IMessageBoxes.h"
#include "platform/ITrayIcon.h"
#include "platform/IntegerText.h"
#include "platform/StatusBar.h"
#include "platform/StepSlider.h"
#include "platform/WindowLook.h"
#include "settings/SettingsFile.h"
#include "sound/IAlarmSound.h"
#include "windows/AboutText.h"
#include "windows/PresetPanel.h"
#include "windows/RunTimePanel.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <QWindow>

namespace {

constexpr QSize kClientSize(514, 258);
constexpr int kStatusBarHeight = 19;
constexpr int kStartValuePanelWidth = 168;

QString qs(const std::string &text)
{
    return QString::fromStdString(text);
}

// A slot that runs a handler through the error guard.
template <typename Handler>
auto guarded(Handler handler)
{
    return [handler](auto &&...) { HandlerGuard::run(handler); };
}

} // namespace

TimerWindow::TimerWindow(const TimerWindowDependencies &dependencies, QWidget *parent)
    : QMainWindow(parent),
      m_application(dependencies.application),
      m_messageBoxes(dependencies.messageBoxes),
      m_sound(dependencies.sound),
      m_settingsDialog(dependencies.settingsDialog),
      m_settingsLocation(dependencies.settingsLocation),
      m_runTimeArgument(dependencies.runTimeArgument),
      m_alarm(*this, dependencies.sound, m_settings)
{
    setObjectName(QStringLiteral("timerWindow"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFont(WindowLook::dialogFont());
    createControls();
    createMenu();
    // The icon is there from the window's creation on; a refusal stops the program.
    m_trayIcon = dependencies.createTrayIcon(*this);
}

TimerWindow::~TimerWindow() = default;

void TimerWindow::createControls()
{
    auto *client = new QWidget(this);
    client->setFixedSize(kClientSize);
    setCentralWidget(client);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    m_headingLabel = WindowLook::headingLabel(QStringLiteral("Zieh-Wart"), client);
    m_headingLabel->setObjectName(QStringLiteral("headingLabel"));
    m_headingLabel->setGeometry(4, -4, 505, 39);
    m_headingLabel->setToolTip(AboutText::credit());

    m_sliderPanel = new RunTimePanel(client);
    m_sliderPanel->setObjectName(QStringLiteral("sliderPanel"));
    m_sliderPanel->setGeometry(172, 48, 337, 185);
    m_slider = m_sliderPanel->slider();
    connect(m_slider, &StepSlider::changed, this, guarded([this] { onSliderChanged(); }));

    m_presetPanel = new PresetPanel(client);
    m_presetPanel->setObjectName(QStringLiteral("presetPanel"));
    m_presetPanel->setGeometry(4, 48, 161, 185);
    connect(m_presetPanel, &PresetPanel::presetClicked, this,
            [this](std::int32_t seconds) { HandlerGuard::run([this, seconds] { onPresetClicked(seconds); }); });

    m_startButton = new QPushButton(QStringLiteral("Start"), client);
    m_startButton->setObjectName(QStringLiteral("startButton"));
    m_startButton->setGeometry(393, 197, 80, 26);
    m_startButton->raise(); // in front of the slider panel's lower right part
    m_startButton->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_startButton, &QPushButton::clicked, this, guarded([this] { onStartClicked(); }));
    connect(m_startButton, &QWidget::customContextMenuRequested, this, guarded([this] { showBriefAbout(); }));

    // Start is first in the tab order, then the presets, then the slider.
    QWidget::setTabOrder(m_startButton, m_presetPanel->firstButton());
    QWidget::setTabOrder(m_presetPanel->lastButton(), m_slider);

    m_statusBar = new StatusBar(kStartValuePanelWidth, client);
    m_statusBar->setObjectName(QStringLiteral("statusBar"));
    m_statusBar->setGeometry(0, kClientSize.height() - kStatusBarHeight, kClientSize.width(), kStatusBarHeight);

    m_tickTimer = new QTimer(this);
    m_tickTimer->setObjectName(QStringLiteral("tickTimer"));
    m_tickTimer->setInterval(1000);
    m_tickTimer->setTimerType(Qt::PreciseTimer);
    connect(m_tickTimer, &QTimer::timeout, this, guarded([this] { onTick(); }));
}

void TimerWindow::createMenu()
{
    m_settingsAction = menuBar()->addAction(QStringLiteral("&Einstellungen"));
    m_settingsAction->setObjectName(QStringLiteral("settingsAction"));
    m_settingsAction->setEnabled(m_settingsDialog != nullptr);
    connect(m_settingsAction, &QAction::triggered, this, guarded([this] { editSettings(); }));
    m_aboutAction = menuBar()->addAction(QStringLiteral("&?"));
    m_aboutAction->setObjectName(QStringLiteral("aboutAction"));
    connect(m_aboutAction, &QAction::triggered, this, guarded([this] { showAbout(); }));
}

// ---------------------------------------------------------------------------
// Start-up and closing

void TimerWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // The start-up sequence runs once, when the window is first shown; a
    // restore from the task bar shows it again without it.
    if (m_startUpDone || event->spontaneous())
        return;
    m_startUpDone = true;
    HandlerGuard::run([this] { runStartUp(); });
}

void TimerWindow::runStartUp()
{
    m_tickTimer->stop();
    applyStoredSettings();
    m_countdown.setRemaining(Countdown::secondsAt(m_slider->value()));
    showTimeTexts();
    m_startButton->setFocus();

    if (m_runTimeArgument) {
        const std::int32_t seconds = IntegerText::parse(*m_runTimeArgument);
        setSliderPosition(Countdown::positionBelow(seconds));
        m_countdown.setRemaining(Countdown::secondsAt(m_slider->value()));
        onStartClicked();
    }
}

void TimerWindow::setVisible(bool visible)
{
    // The settings are read as the window is first shown, and its place is
    // given before the window system has it.
    if (visible && !m_startUpDone && !m_stored)
        HandlerGuard::run([this] { readSettings(); });
    QMainWindow::setVisible(visible);
}

void TimerWindow::readSettings()
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    const QSize screenSize = screens.isEmpty() ? QSize() : screens.first()->geometry().size();
    const SettingsFile::Contents stored = m_settingsLocation.forReading().read(screenSize, frameGeometry().size());
    m_stored = stored;
    // "Links" and "Oben" are the outer frame's edges. Without them the frame
    // is centred, which needs its size: that is known once it is on screen.
    new FramePlacement(*this, [stored, screenSize](QSize frameSize) {
        return QPoint(stored.leftStored ? stored.left : SettingsFile::defaultLeft(screenSize, frameSize),
                      stored.topStored ? stored.top : SettingsFile::defaultTop(screenSize, frameSize));
    });
}

void TimerWindow::applyStoredSettings()
{
    if (!m_stored)
        return; // the file could not be read as the window was shown
    const SettingsFile::Contents &stored = *m_stored;
    m_settings = stored.settings;
    m_headingLabel->setText(m_settings.headingText);
    m_presetPanel->showPresets(m_settings);
    setSliderPosition(stored.sliderPosition);
}

void TimerWindow::closeEvent(QCloseEvent *event)
{
    // A refused write is shown, and the window closes all the same: the user
    // can always quit.
    HandlerGuard::run([this] { saveWindowPosition(); });
    event->accept();
    m_application.terminate();
}

void TimerWindow::saveWindowPosition()
{
    // A window that was never shown has read no settings and has no place of
    // its own worth keeping.
    if (m_startUpDone)
        m_settingsLocation.forWriting().writeWindowPosition(x(), y());
}

void TimerWindow::showAbout()
{
    m_messageBoxes.showInformation(m_application.title(), AboutText::full());
}

void TimerWindow::showBriefAbout()
{
    m_messageBoxes.showInformation(m_application.title(), AboutText::brief());
}

void TimerWindow::editSettings()
{
    // The countdown goes on meanwhile: the dialog's event loop delivers its ticks.
    SettingsEditing(*m_settingsDialog, m_settings, *this, [this] { return m_settingsLocation.forWriting(); }).run();
}

// ---------------------------------------------------------------------------
// The countdown

void TimerWindow::showTimeTexts()
{
    m_application.setTitle(qs(m_countdown.title()));
}

void TimerWindow::setSliderPosition(int position)
{
    m_slider->setValue(position); // clamps; notifies only on a change
}

void TimerWindow::startCountdown(bool fromPreset)
{
    m_settingsLocation.forWriting().writeSliderPosition(m_slider->value());
    showTimeTexts();
    m_statusBar->setPanelText(0, qs(m_countdown.startValueText()));
    if (fromPreset)
        m_startButton->setEnabled(false);
    // Switching on a running timer keeps its rhythm.
    if (!m_tickTimer->isActive())
        m_tickTimer->start();
    m_sound.prepare();
    m_alarm.countdownStarted();
    if (m_settings.minimizesOnStart())
        m_trayIcon->minimizeApplication();
}

void TimerWindow::onSliderChanged()
{
    if (m_slider->value() == 0)
        m_slider->setValue(1); // notifies again, and that run shows 0:15
    m_countdown.setRemaining(Countdown::secondsAt(m_slider->value()));
    showTimeTexts();
    m_statusBar->setPanelText(0, qs(m_countdown.startValueText()));
    m_sliderPanel->setCaption(qs(m_countdown.sliderCaption()));
}

void TimerWindow::onStartClicked()
{
    m_countdown.start(Countdown::secondsAt(m_slider->value()));
    startCountdown(false);
}

void TimerWindow::onPresetClicked(std::int32_t seconds)
{
    setSliderPosition(Countdown::nearestPosition(seconds));
    m_countdown.start(static_cast<std::uint32_t>(seconds));
    startCountdown(true);
}

void TimerWindow::onTick()
{
    // A tick that the alarm's own waits let through finds the count at zero:
    // the alarm is already under way.
    if (m_alarm.isRunning() && m_countdown.remaining() == 0)
        return;
    const bool timeIsUp = m_countdown.tick();
    showTimeTexts();
    if (m_countdown.remaining() > 1) {
        m_statusBar->setPanelText(1, qs(m_countdown.remainingTimeText()));
        m_sliderPanel->setCursor(Qt::WaitCursor);
    } else if (timeIsUp) {
        m_alarm.run();
    }
}

// ---------------------------------------------------------------------------
// What the alarm does to the window

void TimerWindow::enableStartControls()
{
    m_startButton->setEnabled(true);
    m_slider->setEnabled(true);
}

void TimerWindow::clearRemainingTime()
{
    m_statusBar->setPanelText(1, QString());
}

void TimerWindow::bringBack()
{
    m_wasOffScreenAtAlarm = windowHandle() && !windowHandle()->isExposed();
    m_application.bringToFront();
    m_application.restore();
}

void TimerWindow::showAlarmMessage(const QString &message)
{
    m_headingLabel->setText(message);
    // A window that comes back from the task bar is mapped by the window
    // system in its own time: wait for it, taking window events only (no
    // user input).
    if (m_wasOffScreenAtAlarm)
        m_application.letWindowSystemCatchUp();
    repaint();
    QGuiApplication::sync(); // hand the painting to the window system now
}

void TimerWindow::endCountdown(bool stopTimer)
{
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    unsetCursor();
    if (!stopTimer)
        return; // a countdown started during the alarm runs on
    m_tickTimer->stop();
    m_sliderPanel->setCursor(Qt::ArrowCursor);
}

void TimerWindow::showSoundFailure()
{
    m_statusBar->setPanelText(1, AlarmSequence::soundFailureText());
    m_statusBar->repaint(); // the stillness after the sound holds up the event loop
}

void TimerWindow::closeForQuit()
{
    m_application.closeModalWindows();
    close();
}

// ---------------------------------------------------------------------------
// What the settings dialog's values change in the window

void TimerWindow::showHeading(const QString &text)
{
    m_headingLabel->setText(text);
}

void TimerWindow::showPresets(const TimerSettings &settings)
{
    m_presetPanel->showPresets(settings);
}

int TimerWindow::sliderPosition() const
{
    return m_slider->value();
}
