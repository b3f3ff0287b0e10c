#include "windows/TimerWindow.h"

#include "platform/HandlerGuard.h"
#include "platform/IApplication.h"
#include "platform/IMessageBoxes.h"
#include "platform/ITrayIcon.h"
#include "platform/IntegerText.h"
#include "platform/StatusBar.h"
#include "platform/StepSlider.h"
#include "platform/WindowLook.h"
#include "settings/SettingsFile.h"
#include "windows/AboutText.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QEventLoop>
#include <QFrame>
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

// How long a window restored for the alarm is given to reappear.
constexpr int kRestoreSettleMs = 300;

// Delivers window events, but no user input, for a while, sleeping between them.
void letWindowSystemCatchUp()
{
    QEventLoop loop;
    QTimer::singleShot(kRestoreSettleMs, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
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
      m_programDir(dependencies.programDir),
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

    m_sliderPanel = WindowLook::panel(client, QRect(172, 48, 337, 185));
    m_sliderPanel->setObjectName(QStringLiteral("sliderPanel"));
    m_sliderLabel = WindowLook::label(QStringLiteral("Laufzeit einstellen:"), m_sliderPanel, QPoint(16, 8));
    m_sliderLabel->setObjectName(QStringLiteral("sliderLabel"));

    m_slider = new StepSlider(m_sliderPanel);
    m_slider->setObjectName(QStringLiteral("slider"));
    m_slider->setGeometry(8, 32, 297, 33);
    m_slider->setRange(0, Countdown::kLastPosition);
    m_slider->setSingleStep(1);
    m_slider->setPageStep(2);
    m_slider->setTickPosition(QSlider::TicksBelow);
    m_slider->setTickInterval(1);
    m_slider->setToolTip(QStringLiteral("1 Teilstrich = 15 Sekunden"));
    connect(m_slider, &StepSlider::changed, this, guarded([this] { onSliderChanged(); }));

    const int scaleLefts[] = {17, 43, 71, 98, 126, 153, 180, 208, 235, 263};
    for (int minute = 0; minute < 10; ++minute)
        WindowLook::label(QString::number(minute), m_sliderPanel, QPoint(scaleLefts[minute], 64));
    WindowLook::label(QStringLiteral("10 Min."), m_sliderPanel, QPoint(289, 64));

    createPresetButtons(client);

    m_startButton = new QPushButton(QStringLiteral("Start"), client);
    m_startButton->setObjectName(QStringLiteral("startButton"));
    m_startButton->setGeometry(393, 197, 80, 26);
    m_startButton->raise(); // in front of the slider panel's lower right part
    m_startButton->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_startButton, &QPushButton::clicked, this, guarded([this] { onStartClicked(); }));
    connect(m_startButton, &QWidget::customContextMenuRequested, this, guarded([this] { showBriefAbout(); }));

    // Start is first in the tab order, then the presets, then the slider.
    QWidget::setTabOrder(m_startButton, m_presetButtons.front());
    for (std::size_t i = 1; i < m_presetButtons.size(); ++i)
        QWidget::setTabOrder(m_presetButtons[i - 1], m_presetButtons[i]);
    QWidget::setTabOrder(m_presetButtons.back(), m_slider);

    m_statusBar = new StatusBar(kStartValuePanelWidth, client);
    m_statusBar->setObjectName(QStringLiteral("statusBar"));
    m_statusBar->setGeometry(0, kClientSize.height() - kStatusBarHeight, kClientSize.width(), kStatusBarHeight);

    m_tickTimer = new QTimer(this);
    m_tickTimer->setObjectName(QStringLiteral("tickTimer"));
    m_tickTimer->setInterval(1000);
    m_tickTimer->setTimerType(Qt::PreciseTimer);
    connect(m_tickTimer, &QTimer::timeout, this, guarded([this] { onTick(); }));
}

void TimerWindow::createPresetButtons(QWidget *parent)
{
    QFrame *presetPanel = WindowLook::panel(parent, QRect(4, 48, 161, 185));
    presetPanel->setObjectName(QStringLiteral("presetPanel"));
    WindowLook::label(QStringLiteral("vordefiniert:"), presetPanel, QPoint(8, 8));
    const int tops[] = {27, 52, 77, 102, 127, 151};
    for (std::size_t i = 0; i < m_presetButtons.size(); ++i) {
        auto *button = new QPushButton(presetPanel);
        button->setObjectName(QStringLiteral("presetButton%1").arg(i + 1));
        button->setGeometry(8, tops[i], 141, 22);
        connect(button, &QPushButton::clicked, this, guarded([this, button] { onPresetClicked(button); }));
        m_presetButtons[i] = button;
    }
}

void TimerWindow::createMenu()
{
    m_settingsAction = menuBar()->addAction(QStringLiteral("&Einstellungen"));
    m_settingsAction->setObjectName(QStringLiteral("settingsAction"));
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

void TimerWindow::applyStoredSettings()
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    const QSize screenSize = screens.isEmpty() ? QSize() : screens.first()->geometry().size();
    const SettingsFile::Contents stored = SettingsFile(m_programDir).read(screenSize, frameGeometry().size());
    move(stored.left, stored.top);
    m_settings = stored.settings;
    m_headingLabel->setText(m_settings.headingText);
    showPresetButtons();
    setSliderPosition(stored.sliderPosition);
}

void TimerWindow::closeEvent(QCloseEvent *event)
{
    // The window closes only when its closing step went through.
    event->ignore();
    HandlerGuard::run([this, event] {
        saveWindowPosition();
        event->accept();
        m_application.terminate();
    });
}

void TimerWindow::saveWindowPosition()
{
    // A window that was never shown has read no settings and has no place of
    // its own worth keeping.
    if (m_startUpDone)
        SettingsFile(m_programDir).writeWindowPosition(x(), y());
}

void TimerWindow::showAbout()
{
    m_messageBoxes.showInformation(m_application.title(), AboutText::full());
}

void TimerWindow::showBriefAbout()
{
    m_messageBoxes.showInformation(m_application.title(), AboutText::brief());
}

// ---------------------------------------------------------------------------
// The countdown

void TimerWindow::showTimeTexts()
{
    m_application.setTitle(qs(m_countdown.title()));
}

void TimerWindow::showPresetButtons()
{
    const QString separator = WindowLook::timeSeparator();
    for (std::size_t i = 0; i < m_presetButtons.size(); ++i) {
        const QString &label = m_settings.presetLabels[i];
        const std::int32_t seconds = m_settings.presetSeconds[i];
        QString caption = label;
        if (m_settings.showsTimeOnPresets()) {
            const QString time = qs(Countdown::presetTimeText(seconds, separator.toStdString()));
            caption = label.isEmpty() ? time : label + QStringLiteral(" - ") + time;
        }
        QPushButton *button = m_presetButtons[i];
        // A single "&" in a label is a character, not a mnemonic.
        button->setText(caption.replace(u'&', QStringLiteral("&&")));
        button->setProperty("seconds", seconds);
        button->setVisible(seconds > 0);
    }
}

void TimerWindow::setSliderPosition(int position)
{
    m_slider->setValue(position); // clamps; notifies only on a change
}

void TimerWindow::startCountdown(bool fromPreset)
{
    SettingsFile(m_programDir).writeSliderPosition(m_slider->value());
    showTimeTexts();
    m_statusBar->setPanelText(0, qs(m_countdown.startValueText()));
    if (fromPreset)
        m_startButton->setEnabled(false);
    // Switching on a running timer keeps its rhythm.
    if (!m_tickTimer->isActive())
        m_tickTimer->start();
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
    m_sliderLabel->setText(qs(m_countdown.sliderCaption()));
    m_sliderLabel->adjustSize();
}

void TimerWindow::onStartClicked()
{
    m_countdown.start(Countdown::secondsAt(m_slider->value()));
    startCountdown(false);
}

void TimerWindow::onPresetClicked(QPushButton *button)
{
    const std::int32_t seconds = button->property("seconds").toInt();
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
        letWindowSystemCatchUp();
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

void TimerWindow::closeForQuit()
{
    // A box or dialog still open ends as cancelled.
    while (QWidget *modal = QApplication::activeModalWidget()) {
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
        else
            modal->close();
        if (QApplication::activeModalWidget() == modal)
            break;
    }
    close();
}
