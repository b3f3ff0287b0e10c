#include "widgets/timerwindow/TimerWindow.h"

#include "base/HandlerGuard.h"
#include "base/IntegerText.h"
#include "desktop/Application.h"
#include "desktop/IAlarmNotifier.h"
#include "desktop/ILauncherEntry.h"
#include "sound/IAlarmSound.h"
#include "timer/AboutText.h"
#include "timer/Countdown.h"
#include "widgets/common/IMessageBoxes.h"
#include "widgets/timerwindow/AlarmAnnouncement.h"
#include "widgets/timerwindow/FramePlacement.h"
#include "widgets/timerwindow/StepSlider.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

using HandlerGuard::guarded;

TimerWindow::TimerWindow(const TimerWindowDependencies &dependencies, QWidget *parent)
    : QMainWindow(parent), m_application(dependencies.application), m_messageBoxes(dependencies.messageBoxes),
      m_settingsDialog(dependencies.settingsDialog), m_notifier(dependencies.alarmNotifier),
      m_launcher(dependencies.launcherEntry),
      m_settingsLocation(dependencies.settingsLocation.waitingWith(dependencies.application)),
      m_runTimeArgument(dependencies.runTimeArgument), m_managesOwnWindow(dependencies.managesOwnWindow),
      m_run(*this, dependencies.sound, m_settings,
            dependencies.bootClock ? *dependencies.bootClock : m_systemBootClock,
            [this] { return m_settingsLocation.forWriting(); }),
      m_ui(*this)
{
    setObjectName(QStringLiteral("timerWindow"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    connect(m_ui.slider, &StepSlider::changed, this, guarded([this] { m_run.sliderMoved(); }));
    for (QPushButton *button : m_ui.presetButtons)
        connect(button, &QPushButton::clicked, this,
                guarded([this, button] { m_run.startFromPreset(button->property("seconds").toInt()); }));
    connect(m_ui.startButton, &QPushButton::clicked, this, guarded([this] { m_run.startFromSlider(); }));
    connect(m_ui.startButton, &QWidget::customContextMenuRequested, this,
            guarded([this] { showAbout(AboutText::brief()); }));
    connect(m_ui.tickTimer, &QTimer::timeout, this, guarded([this] { m_run.tick(); }));
    m_ui.settingsAction->setEnabled(m_settingsDialog != nullptr);
    connect(m_ui.settingsAction, &QAction::triggered, this, guarded([this] { editSettings(); }));
    connect(m_ui.aboutAction, &QAction::triggered, this, guarded([this] { showAbout(AboutText::full()); }));
    if (m_notifier)
        m_notifier->setActivationHandler(guarded([this] {
            m_application.restore();
            m_application.bringToFront();
        }));
}

TimerWindow::~TimerWindow()
{
    if (m_notifier)
        m_notifier->setActivationHandler({});
    // Also when the notification area's "&Close" ends the program.
    if (m_launcher)
        m_launcher->clear();
}

// Start-up and closing

void TimerWindow::startUp()
{
    // The settings are read before the window is shown, so that its place is
    // given before the window system has it.
    HandlerGuard::run([this] { m_stored = m_settingsLocation.readAtStartUp(); });
    if (m_stored && m_managesOwnWindow) // otherwise the window system keeps its place
        new FramePlacement(*this, *m_stored);
    show();
    HandlerGuard::run([this] {
        if (m_stored) { // otherwise the file could not be read as the window was shown
            m_settings = m_stored->settings;
            m_ui.headingLabel->setText(m_settings.headingText);
            showPresets(m_settings);
            moveSlider(m_stored->sliderPosition);
        }
        m_run.showSliderTimeInTitle();
        m_ui.startButton->setFocus();
        if (!m_settingsLocation.tooLargeMessage().isEmpty())
            HandlerGuard::report(m_settingsLocation.tooLargeMessage());
        if (m_runTimeArgument)
            m_run.startFromCommandLine(IntegerText::parse(*m_runTimeArgument));
    });
}

void TimerWindow::closeEvent(QCloseEvent *event)
{
    // A refused write is shown, and the window closes all the same: the user
    // can always quit. The place is kept where it was taken from the file.
    if (m_stored && m_managesOwnWindow)
        HandlerGuard::run([this] {
            if (std::optional<SettingsFile> file = m_settingsLocation.forWriting())
                file->writeWindowPosition(x(), y());
        });
    // The notice of an alarm that ends the program stays as its record;
    // otherwise the user has seen the window and needs it no more.
    if (m_notifier)
        m_endsWithAlarm ? m_notifier->keepAsRecord() : m_notifier->withdraw();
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

void TimerWindow::showAbout(const QString &text)
{
    m_messageBoxes.showInformation(m_application.title(), text);
}

void TimerWindow::editSettings()
{
    // The countdown goes on meanwhile: the dialog's event loop delivers its ticks.
    SettingsEditing(*m_settingsDialog, m_settings, *this, [this] {
        return m_settingsLocation.forWriting();
    }).run();
}

// What the countdown shows

void TimerWindow::showTitle(const QString &title)
{
    m_application.setTitle(title);
}

void TimerWindow::showStartValue(const QString &text)
{
    m_ui.statusPanels[0]->setText(text);
}

void TimerWindow::showRemainingTime(const QString &text)
{
    m_ui.statusPanels[1]->setText(text);
    if (m_ui.sliderPanel->cursor().shape() != Qt::WaitCursor) // not every second
        m_ui.sliderPanel->setCursor(Qt::WaitCursor);
}

void TimerWindow::showSliderCaption(const QString &caption)
{
    m_ui.sliderCaption->setText(caption);
    m_ui.sliderCaption->adjustSize();
}

void TimerWindow::showProgress(double passedShare)
{
    if (m_launcher)
        m_launcher->showProgress(passedShare);
}

void TimerWindow::moveSlider(int position)
{
    m_ui.slider->setValue(position); // clamps; notifies only on a change
}

void TimerWindow::withdrawAlarmMessage()
{
    m_ui.alarmAnnouncement->withdraw();
}

void TimerWindow::disableStartButton()
{
    m_ui.startButton->setEnabled(false);
}

void TimerWindow::startTicks()
{
    if (!m_ui.tickTimer->isActive())
        m_ui.tickTimer->start();
}

void TimerWindow::minimize()
{
    m_application.minimizeLater();
}

// What the alarm does to the window

void TimerWindow::enableStartControls()
{
    m_ui.startButton->setEnabled(true);
    m_ui.slider->setEnabled(true);
}

void TimerWindow::clearRemainingTime()
{
    m_ui.statusPanels[1]->clear();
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

void TimerWindow::endAlarm()
{
    unsetCursor();
    // A window in front at the alarm's end has been seen.
    if (isActiveWindow() && m_launcher)
        m_launcher->endUrgent();
}

void TimerWindow::stopTicks()
{
    m_ui.tickTimer->stop();
    m_ui.sliderPanel->setCursor(Qt::ArrowCursor);
}

void TimerWindow::showSoundFailure()
{
    m_ui.statusPanels[1]->setText(AlarmSequence::soundFailureText());
    m_ui.statusPanels[1]->repaint(); // on screen at once, beside the message
}

void TimerWindow::closeForQuit()
{
    m_endsWithAlarm = true;
    m_application.closeModalWindows();
    close();
}

// What the settings dialog's values change in the window

void TimerWindow::showHeading(const QString &text)
{
    m_ui.headingLabel->setText(text);
    m_ui.alarmAnnouncement->withdraw();
}

void TimerWindow::showPresets(const TimerSettings &settings)
{
    const QString separator = Countdown::localeTimeSeparator();
    for (std::size_t i = 0; i < m_ui.presetButtons.size(); ++i) {
        const QString &label = settings.presetLabels[i];
        const std::int32_t seconds = settings.presetSeconds[i];
        QString caption = label;
        if (settings.showsTimeOnPresets()) {
            const QString time = Countdown::presetTimeText(seconds, separator);
            caption = label.isEmpty() ? time : label + QStringLiteral(" - ") + time;
        }
        // A single "&" in a label is a character, not a mnemonic.
        m_ui.presetButtons[i]->setText(caption.replace(u'&', QStringLiteral("&&")));
        m_ui.presetButtons[i]->setProperty("seconds", seconds);
        m_ui.presetButtons[i]->setVisible(seconds > 0);
    }
}

int TimerWindow::sliderPosition() const
{
    return m_ui.slider->value();
}
