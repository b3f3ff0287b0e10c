#include "widgets/TimerWindow.h"

#include "base/HandlerGuard.h"
#include "base/IntegerText.h"
#include "desktop/IAlarmNotifier.h"
#include "desktop/IApplication.h"
#include "desktop/ILauncherEntry.h"
#include "desktop/ITrayIcon.h"
#include "desktop/SystemBootClock.h"
#include "settings/SettingsFile.h"
#include "sound/IAlarmSound.h"
#include "timer/AboutText.h"
#include "widgets/AlarmAnnouncement.h"
#include "widgets/FramePlacement.h"
#include "widgets/IMessageBoxes.h"
#include "widgets/PresetPanel.h"
#include "widgets/RunTimePanel.h"
#include "widgets/StatusBar.h"
#include "widgets/StepSlider.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>

namespace {

QString qs(const std::string &text)
{
    return QString::fromStdString(text);
}

} // namespace

using HandlerGuard::guarded;

TimerWindow::TimerWindow(const TimerWindowDependencies &dependencies, QWidget *parent)
    : QMainWindow(parent), m_application(dependencies.application), m_messageBoxes(dependencies.messageBoxes),
      m_sound(dependencies.sound), m_settingsDialog(dependencies.settingsDialog),
      m_notifier(dependencies.alarmNotifier), m_launcher(dependencies.launcherEntry),
      m_settingsLocation(dependencies.settingsLocation.waitingWith(dependencies.application)),
      m_runTimeArgument(dependencies.runTimeArgument), m_managesOwnWindow(dependencies.managesOwnWindow),
      m_systemBootClock(dependencies.bootClock ? nullptr : std::make_unique<SystemBootClock>()),
      m_elapsed(dependencies.bootClock ? *dependencies.bootClock : *m_systemBootClock),
      m_alarm(*this, dependencies.sound, m_settings), m_ui(*this)
{
    setObjectName(QStringLiteral("timerWindow"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    connectControls();
    // The icon is there from the window's creation on.
    m_trayIcon = dependencies.createTrayIcon(*this);
    if (m_notifier)
        m_notifier->setActivationHandler([this] { HandlerGuard::run([this] { showFromNotice(); }); });
}

TimerWindow::~TimerWindow()
{
    if (m_notifier)
        m_notifier->setActivationHandler({});
    // Also when the notification area's "&Close" ends the program.
    if (m_launcher)
        m_launcher->clear();
}

void TimerWindow::connectControls()
{
    connect(m_ui.slider, &StepSlider::changed, this, guarded([this] { onSliderChanged(); }));
    connect(m_ui.presetPanel, &PresetPanel::presetClicked, this, [this](std::int32_t seconds) {
        HandlerGuard::run([this, seconds] { onPresetClicked(seconds); });
    });
    connect(m_ui.startButton, &QPushButton::clicked, this, guarded([this] { onStartClicked(); }));
    connect(m_ui.startButton, &QWidget::customContextMenuRequested, this,
            guarded([this] { showBriefAbout(); }));
    connect(m_ui.tickTimer, &QTimer::timeout, this, guarded([this] { onTick(); }));
    m_ui.settingsAction->setEnabled(m_settingsDialog != nullptr);
    connect(m_ui.settingsAction, &QAction::triggered, this, guarded([this] { editSettings(); }));
    connect(m_ui.aboutAction, &QAction::triggered, this, guarded([this] { showAbout(); }));
}

// ---------------------------------------------------------------------------
// Start-up and closing

void TimerWindow::startUp()
{
    // The settings are read before the window is shown, so that its place is
    // given before the window system has it.
    HandlerGuard::run([this] { readSettings(); });
    show();
    m_startUpDone = true;
    HandlerGuard::run([this] { runStartUp(); });
}

void TimerWindow::runStartUp()
{
    m_ui.tickTimer->stop();
    applyStoredSettings();
    m_countdown.setRemaining(Countdown::secondsAt(m_ui.slider->value()));
    showTimeTexts();
    m_ui.startButton->setFocus();
    if (!m_unreadSettingsMessage.isEmpty())
        HandlerGuard::report(m_unreadSettingsMessage);

    if (m_runTimeArgument) {
        const std::int32_t seconds = IntegerText::parse(*m_runTimeArgument);
        setSliderPosition(Countdown::positionBelow(seconds));
        m_countdown.setRemaining(Countdown::secondsAt(m_ui.slider->value()));
        onStartClicked();
    }
}

void TimerWindow::readSettings()
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    const QSize screenSize = screens.isEmpty() ? QSize() : screens.first()->geometry().size();
    const SettingsFile file = m_settingsLocation.forReading();
    const SettingsFile::Contents stored = file.read(screenSize, frameGeometry().size());
    m_stored = stored;
    if (stored.tooLarge) {
        m_savesSettings = false;
        m_unreadSettingsMessage = SettingsFile::tooLargeToReadMessage(file.fileName());
    }
    if (!m_managesOwnWindow)
        return; // the stored place stays for a window system that has one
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
    m_ui.headingLabel->setText(m_settings.headingText);
    m_ui.presetPanel->showPresets(m_settings);
    setSliderPosition(stored.sliderPosition);
}

void TimerWindow::closeEvent(QCloseEvent *event)
{
    // A refused write is shown, and the window closes all the same: the user
    // can always quit.
    HandlerGuard::run([this] { saveWindowPosition(); });
    // The notice of an alarm that ends the program stays as its record;
    // otherwise the user has seen the window and needs it no more.
    if (m_notifier && !m_endsWithAlarm)
        m_notifier->withdraw();
    if (m_launcher)
        m_launcher->clear();
    event->accept();
    m_application.terminate();
}

void TimerWindow::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // The window in front again: the alarm has been seen.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_launcher)
        m_launcher->endUrgent();
}

void TimerWindow::saveWindowPosition()
{
    // A window that was never shown has read no settings and has no place of
    // its own worth keeping.
    if (!m_startUpDone || !m_managesOwnWindow)
        return;
    if (std::optional<SettingsFile> file = settingsForWriting())
        file->writeWindowPosition(x(), y());
}

std::optional<SettingsFile> TimerWindow::settingsForWriting() const
{
    if (!m_savesSettings)
        return std::nullopt;
    return m_settingsLocation.forWriting();
}

void TimerWindow::showAbout()
{
    m_messageBoxes.showInformation(m_application.title(), AboutText::full());
}

void TimerWindow::showBriefAbout()
{
    m_messageBoxes.showInformation(m_application.title(), AboutText::brief());
}

void TimerWindow::showFromNotice()
{
    m_application.restore();
    m_application.bringToFront();
}

void TimerWindow::editSettings()
{
    // The countdown goes on meanwhile: the dialog's event loop delivers its ticks.
    SettingsEditing(*m_settingsDialog, m_settings, *this, [this] { return settingsForWriting(); }).run();
}

// ---------------------------------------------------------------------------
// The countdown

void TimerWindow::showTimeTexts()
{
    m_application.setTitle(qs(m_countdown.title()));
}

void TimerWindow::showLauncherProgress()
{
    if (m_launcher)
        m_launcher->showProgress(m_progress.passedShare(m_countdown.remaining()));
}

void TimerWindow::setSliderPosition(int position)
{
    m_ui.slider->setValue(position); // clamps; notifies only on a change
}

void TimerWindow::startCountdown(bool fromPreset)
{
    if (std::optional<SettingsFile> file = settingsForWriting())
        file->writeSliderPosition(m_ui.slider->value());
    showTimeTexts();
    m_ui.statusBar->setPanelText(0, qs(m_countdown.startValueText()));
    m_ui.alarmAnnouncement->withdraw(); // the last alarm's message is no longer news
    if (fromPreset)
        m_ui.startButton->setEnabled(false);
    // Switching on a running timer keeps its rhythm.
    if (!m_ui.tickTimer->isActive())
        m_ui.tickTimer->start();
    m_elapsed.restart();
    m_progress.start(m_countdown.remaining());
    showLauncherProgress();
    prepareSoundWhenDue();
    m_alarm.countdownStarted();
    if (m_settings.minimizesOnStart())
        m_application.minimizeLater();
}

void TimerWindow::onSliderChanged()
{
    if (m_ui.slider->value() == 0)
        m_ui.slider->setValue(1); // notifies again, and that run shows 0:15
    m_countdown.setRemaining(Countdown::secondsAt(m_ui.slider->value()));
    showTimeTexts();
    m_ui.statusBar->setPanelText(0, qs(m_countdown.startValueText()));
    m_ui.sliderPanel->setCaption(qs(m_countdown.sliderCaption()));
}

void TimerWindow::onStartClicked()
{
    m_countdown.start(Countdown::secondsAt(m_ui.slider->value()));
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
    // The tea steeps on while ticks are held back (a busy loop, a stopped
    // program, a suspended machine): each tick takes off what really passed.
    const bool timeIsUp = m_countdown.tick(m_elapsed.takeSeconds());
    prepareSoundWhenDue();
    showTimeTexts();
    if (m_countdown.remaining() > 0)
        showLauncherProgress();
    if (m_countdown.remaining() > 1) {
        m_ui.statusBar->setPanelText(1, qs(m_countdown.remainingTimeText()));
        if (m_ui.sliderPanel->cursor().shape() != Qt::WaitCursor) // not every second
            m_ui.sliderPanel->setCursor(Qt::WaitCursor);
    } else if (timeIsUp) {
        m_alarm.run();
    }
}

void TimerWindow::prepareSoundWhenDue()
{
    // Loading the sound takes a moment; a countdown that is replaced or
    // stopped earlier loads nothing.
    if (m_countdown.remaining() <= kSoundLeadSeconds)
        m_sound.prepare();
}

// ---------------------------------------------------------------------------
// What the alarm does to the window

void TimerWindow::enableStartControls()
{
    m_ui.startButton->setEnabled(true);
    m_ui.slider->setEnabled(true);
}

void TimerWindow::clearRemainingTime()
{
    m_ui.statusBar->setPanelText(1, QString());
}

void TimerWindow::bringBack()
{
    if (!m_managesOwnWindow)
        return; // the desktop notification tells instead
    m_wasOffScreenAtAlarm = windowHandle() && !windowHandle()->isExposed();
    m_application.bringToFront();
    m_application.restore();
}

void TimerWindow::showAlarmMessage(const QString &message)
{
    m_ui.headingLabel->setText(message);
    if (m_notifier)
        m_notifier->notify(m_settings.headingText, message);
    if (m_launcher)
        m_launcher->showUrgent();
    // A window that comes back from the task bar is mapped by the window
    // system in its own time: wait for it, taking window events only (no
    // user input).
    if (m_wasOffScreenAtAlarm)
        m_application.letWindowSystemCatchUp();
    // Where the window manager keeps the window behind others (focus
    // stealing prevention), the task bar flashes it instead; nothing happens
    // to a window that is active already.
    if (m_managesOwnWindow && QGuiApplication::platformName() == u"xcb")
        QApplication::alert(this);
    // For screen readers, once the window is back: what they say of a window
    // coming to the front would cut the message short.
    m_ui.alarmAnnouncement->announce(message);
    repaint();
    QGuiApplication::sync(); // hand the painting to the window system now
}

void TimerWindow::endCountdown(bool stopTimer)
{
    unsetCursor();
    // A window in front at the alarm's end has been seen.
    if (isActiveWindow() && m_launcher)
        m_launcher->endUrgent();
    if (!stopTimer)
        return; // a countdown started during the alarm runs on
    m_ui.tickTimer->stop();
    m_ui.sliderPanel->setCursor(Qt::ArrowCursor);
}

void TimerWindow::showSoundFailure()
{
    m_ui.statusBar->setPanelText(1, AlarmSequence::soundFailureText());
    m_ui.statusBar->repaint(); // on screen at once, beside the message
}

void TimerWindow::closeForQuit()
{
    m_endsWithAlarm = true;
    m_application.closeModalWindows();
    close();
}

// ---------------------------------------------------------------------------
// What the settings dialog's values change in the window

void TimerWindow::showHeading(const QString &text)
{
    m_ui.headingLabel->setText(text);
    m_ui.alarmAnnouncement->withdraw();
}

void TimerWindow::showPresets(const TimerSettings &settings)
{
    m_ui.presetPanel->showPresets(settings);
}

int TimerWindow::sliderPosition() const
{
    return m_ui.slider->value();
}
