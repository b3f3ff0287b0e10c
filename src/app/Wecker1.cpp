#include "Wecker1.h"

#include "AppError.h"
#include "HandlerGuard.h"
#include "IAlarmSound.h"
#include "IApplication.h"
#include "IMessageBoxes.h"
#include "ITrayIcon.h"
#include "IntegerText.h"
#include "SettingsFile.h"
#include "StatusBar.h"
#include "TrackBar.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QElapsedTimer>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QLocale>
#include <QMenuBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <QWindow>

#include <cmath>
#include <cstdlib>

namespace {

constexpr int kClientWidth = 514;
constexpr int kClientHeight = 258;
constexpr int kStatusBarHeight = 19;
// How long a window restored for the alarm is given to reappear.
constexpr int kRestoreSettleMs = 300;

const QString kAuthor = QStringLiteral("Die Ziehwart-Entwickler");
const QString kHomepage = QStringLiteral("https://ziehwart.example/");
const QString kVersionLine = QStringLiteral("Version 2.2 vom 26.04.2012");
const QString kThanksLine = QStringLiteral("Mein besonderer Dank gilt den Testern der ersten Stunde. ");

// The separator between hours and minutes in the user's regional time format.
QString timeSeparator()
{
    const QString format = QLocale().timeFormat(QLocale::ShortFormat);
    qsizetype i = 0;
    while (i < format.size() && format[i] != u'h' && format[i] != u'H')
        ++i;
    while (i < format.size() && (format[i] == u'h' || format[i] == u'H'))
        ++i;
    QString separator;
    for (; i < format.size() && format[i] != u'm'; ++i) {
        if (format[i] != u'\'')
            separator += format[i];
    }
    return separator.isEmpty() ? QStringLiteral(":") : separator;
}

QString twoDigits(std::uint32_t value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

QLabel *makeLabel(const QString &caption, QWidget *parent, int left, int top)
{
    auto *label = new QLabel(caption, parent);
    label->setTextFormat(Qt::PlainText);
    label->move(left, top);
    label->adjustSize();
    return label;
}

// A slot that runs a handler of the window through the error guard.
template <typename Handler>
auto guarded(Handler handler)
{
    return [handler](auto &&...) { HandlerGuard::run(handler); };
}

} // namespace

TWeckerFormular::TWeckerFormular(const WeckerDependencies &dependencies, QWidget *parent)
    : QMainWindow(parent),
      m_application(dependencies.application),
      m_messageBoxes(dependencies.messageBoxes),
      m_sound(dependencies.sound),
      m_initialProgramDir(dependencies.programDir),
      m_arguments(dependencies.arguments)
{
    setObjectName(QStringLiteral("WeckerFormular"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                      QStringLiteral("DejaVu Sans"), QStringLiteral("Sans Serif")});
    font.setPixelSize(11);
    setFont(font);
    createControls();
    // The icon is there from the window's creation on; a refusal stops the program.
    StTray = dependencies.createTrayIcon(*this);
}

TWeckerFormular::~TWeckerFormular() = default;

void TWeckerFormular::createControls()
{
    auto *client = new QWidget(this);
    client->setFixedSize(kClientWidth, kClientHeight);
    setCentralWidget(client);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    lbMeldung = new QLabel(QStringLiteral("Zieh-Wart"), client);
    lbMeldung->setObjectName(QStringLiteral("lbMeldung"));
    lbMeldung->setTextFormat(Qt::PlainText);
    lbMeldung->setGeometry(4, -4, 505, 39);
    lbMeldung->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    // Where the desktop has no Comic Sans, a plain bold sans serif.
    QFont headingFont;
    headingFont.setFamilies({QStringLiteral("Comic Sans MS"), QStringLiteral("Comic Neue"),
                             QStringLiteral("DejaVu Sans"), QStringLiteral("Sans Serif")});
    headingFont.setPixelSize(28);
    headingFont.setBold(true);
    lbMeldung->setFont(headingFont);
    QPalette headingPalette = lbMeldung->palette();
    headingPalette.setColor(QPalette::WindowText, QColor(0x80, 0x00, 0x00));
    lbMeldung->setPalette(headingPalette);
    lbMeldung->setToolTip(QStringLiteral("Ziehwart – der Kurzzeitwecker für Teetrinker, von %1").arg(kAuthor));

    Panel1 = new QFrame(client);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setLineWidth(1);
    Panel1->setGeometry(172, 48, 337, 185);

    lbRegler = makeLabel(QStringLiteral("Laufzeit einstellen:"), Panel1, 16, 8);
    lbRegler->setObjectName(QStringLiteral("lbRegler"));

    TrackBar1 = new TrackBar(Panel1);
    TrackBar1->setObjectName(QStringLiteral("TrackBar1"));
    TrackBar1->setGeometry(8, 32, 297, 33);
    TrackBar1->setRange(0, 40);
    TrackBar1->setValue(0);
    TrackBar1->setSingleStep(1);
    TrackBar1->setPageStep(2);
    TrackBar1->setTickPosition(QSlider::TicksBelow);
    TrackBar1->setTickInterval(1);
    TrackBar1->setToolTip(QStringLiteral("1 Teilstrich = 15 Sekunden"));
    connect(TrackBar1, &TrackBar::change, this, guarded([this] { TrackBar1Change(); }));

    const int scaleLefts[] = {17, 43, 71, 98, 126, 153, 180, 208, 235, 263};
    for (int i = 0; i < 10; ++i)
        makeLabel(QString::number(i), Panel1, scaleLefts[i], 64);
    makeLabel(QStringLiteral("10 Min."), Panel1, 289, 64);

    Panel3 = new QFrame(client);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel3->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel3->setGeometry(4, 48, 161, 185);

    Label14 = makeLabel(QStringLiteral("vordefiniert:"), Panel3, 8, 8);
    Label14->setObjectName(QStringLiteral("Label14"));

    const int presetTops[] = {27, 52, 77, 102, 127, 151};
    for (std::size_t i = 0; i < btnDef.size(); ++i) {
        auto *button = new QPushButton(Panel3);
        button->setObjectName(QStringLiteral("btnDef%1").arg(i + 1));
        button->setGeometry(8, presetTops[i], 141, 22);
        connect(button, &QPushButton::clicked, this, guarded([this, button] { btnDefClick(button); }));
        btnDef[i] = button;
    }

    OKButton = new QPushButton(QStringLiteral("Start"), client);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setGeometry(393, 197, 80, 26);
    OKButton->raise(); // in front of the lower right part of Panel1
    OKButton->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(OKButton, &QPushButton::clicked, this, guarded([this] { OKButtonClick(); }));
    connect(OKButton, &QWidget::customContextMenuRequested, this, guarded([this] { OKButtonContextPopup(); }));

    // Start is first in the tab order, then the presets, then the slider.
    QWidget::setTabOrder(OKButton, btnDef[0]);
    for (std::size_t i = 1; i < btnDef.size(); ++i)
        QWidget::setTabOrder(btnDef[i - 1], btnDef[i]);
    QWidget::setTabOrder(btnDef[5], TrackBar1);

    StatusBar2 = new StatusBar(168, client);
    StatusBar2->setObjectName(QStringLiteral("StatusBar2"));
    StatusBar2->setGeometry(0, kClientHeight - kStatusBarHeight, kClientWidth, kStatusBarHeight);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    Timer1->setTimerType(Qt::PreciseTimer);
    connect(Timer1, &QTimer::timeout, this, guarded([this] { Timer1Timer(); }));

    Einstellungen1 = menuBar()->addAction(QStringLiteral("&Einstellungen"));
    Einstellungen1->setObjectName(QStringLiteral("Einstellungen1"));
    N1 = menuBar()->addAction(QStringLiteral("&?"));
    N1->setObjectName(QStringLiteral("N1"));
    connect(N1, &QAction::triggered, this, guarded([this] { N1Click(); }));
}

// ---------------------------------------------------------------------------
// Start-up and shutdown

void TWeckerFormular::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // The start-up sequence runs once, when the window is first shown; a
    // restore from the task bar shows it again without it.
    if (m_startUpDone || event->spontaneous())
        return;
    m_startUpDone = true;
    HandlerGuard::run([this] { FormShow(); });
}

void TWeckerFormular::FormShow()
{
    Timer1->stop();
    ProgramDir = m_initialProgramDir;
    const QList<QScreen *> screens = QGuiApplication::screens();
    const QSize screenSize = screens.isEmpty() ? QSize() : screens.first()->geometry().size();

    const SettingsFile::Contents stored = SettingsFile(ProgramDir).read(screenSize, frameGeometry().size());
    move(stored.left, stored.top);
    Settings = stored.settings;

    lbMeldung->setText(Settings.HeadingText);
    AppendTime = Settings.ShowTimeFlag != QStringLiteral("0");
    ShowPresetButtons();
    TrackBar1->setValue(stored.sliderPosition); // clamps; notifies only on a change

    RemainingSeconds = static_cast<std::uint32_t>(TrackBar1->value()) * 15u;
    UpdateTimeTexts();
    OKButton->setFocus();

    // The one-click start: exactly one argument, the run time in seconds.
    if (m_arguments.size() == 1) {
        const std::int32_t seconds = IntegerText::parse(m_arguments.first());
        TrackBar1->setValue(seconds / 15);
        RemainingSeconds = static_cast<std::uint32_t>(TrackBar1->value()) * 15u;
        OKButtonClick();
    }
}

void TWeckerFormular::closeEvent(QCloseEvent *event)
{
    // The window closes only when its closing step went through.
    event->ignore();
    HandlerGuard::run([this, event] {
        FormClose();
        event->accept();
    });
}

void TWeckerFormular::FormClose()
{
    // A window that was never shown has read no settings and has no place of
    // its own worth keeping.
    if (m_startUpDone)
        SettingsFile(ProgramDir).writeWindowPosition(x(), y());
    m_application.terminate();
}

QString TWeckerFormular::aboutText()
{
    return QStringList{QStringLiteral("Ziehwart für Windows"), kAuthor, QString(), QStringLiteral("Freeware"),
                       QString(), QStringLiteral("Homepage:"), kHomepage, QString(), kVersionLine, QString(),
                       kThanksLine}
        .join(u'\n');
}

QString TWeckerFormular::shortAboutText()
{
    return QStringList{QStringLiteral("Ziehwart für Windows"), kAuthor, QString(), kVersionLine, QString(),
                       kThanksLine}
        .join(u'\n');
}

void TWeckerFormular::N1Click()
{
    m_messageBoxes.showInformation(m_application.title(), aboutText());
}

void TWeckerFormular::OKButtonContextPopup()
{
    m_messageBoxes.showInformation(m_application.title(), shortAboutText());
}

// ---------------------------------------------------------------------------
// The countdown

void TWeckerFormular::UpdateTimeTexts()
{
    const std::uint32_t minutes = RemainingSeconds / 60u;
    const std::uint32_t seconds = RemainingSeconds % 60u;
    MinutesText = QString::number(minutes);
    SecondsText = twoDigits(seconds);
    StartValueText = QStringLiteral(" Startwert: ") + MinutesText + u':' + SecondsText;
    RemainingText = MinutesText + (seconds >= 10 ? QStringLiteral(":") : QStringLiteral(":0")) +
                    QString::number(seconds);
    m_application.setTitle(QStringLiteral("Zieh  (") + RemainingText + u')');
}

void TWeckerFormular::ShowPresetButtons()
{
    for (std::size_t i = 0; i < btnDef.size(); ++i)
        SetPresetButton(btnDef[i], Settings.PresetLabels[i], Settings.PresetSeconds[i]);
}

void TWeckerFormular::SetPresetButton(QPushButton *button, const QString &label, std::int32_t seconds)
{
    QString caption = label;
    if (AppendTime) {
        // Minutes within the hour, the regional time separator, two-digit seconds.
        const std::int64_t magnitude = std::llabs(static_cast<std::int64_t>(seconds));
        const QString time = QString::number((magnitude / 60) % 60) + timeSeparator() +
                             twoDigits(static_cast<std::uint32_t>(magnitude % 60));
        caption = label.isEmpty() ? time : label + QStringLiteral(" - ") + time;
    }
    // A single "&" in a label is a character, not a mnemonic.
    button->setText(QString(caption).replace(u'&', QStringLiteral("&&")));
    button->setProperty("tag", seconds);
    button->setVisible(seconds > 0);
}

void TWeckerFormular::SaveSliderPosition()
{
    SettingsFile(ProgramDir).writeSliderPosition(TrackBar1->value());
}

void TWeckerFormular::switchTimerOn()
{
    // Switching on a running timer keeps its rhythm.
    if (!Timer1->isActive())
        Timer1->start();
}

void TWeckerFormular::StartCountdown(bool fromPreset)
{
    SaveSliderPosition();
    UpdateTimeTexts();
    StatusBar2->setPanelText(0, StartValueText);
    if (fromPreset)
        OKButton->setEnabled(false);
    switchTimerOn();
    if (Settings.MinimizeFlag == QStringLiteral("1"))
        StTray->minimizeApplication();
}

void TWeckerFormular::TrackBar1Change()
{
    if (TrackBar1->value() == 0)
        TrackBar1->setValue(1); // notifies again, and that run sets the texts for 0:15
    RemainingSeconds = static_cast<std::uint32_t>(TrackBar1->value()) * 15u;
    UpdateTimeTexts();
    StatusBar2->setPanelText(0, StartValueText);
    lbRegler->setText(QStringLiteral("Laufzeit einstellen: (") + MinutesText + u':' + SecondsText + u')');
    lbRegler->adjustSize();
}

void TWeckerFormular::OKButtonClick()
{
    RemainingSeconds = static_cast<std::uint32_t>(TrackBar1->value()) * 15u;
    if (RemainingSeconds == 0)
        RemainingSeconds = 1;
    StartCountdown(false);
}

void TWeckerFormular::btnDefClick(QPushButton *sender)
{
    const std::int32_t tag = sender->property("tag").toInt();
    TrackBar1->setValue(static_cast<int>(std::lround(tag / 15.0)));
    RemainingSeconds = tag == 0 ? 1u : static_cast<std::uint32_t>(tag);
    StartCountdown(true);
}

void TWeckerFormular::Timer1Timer()
{
    // A tick that the alarm's own waits let through finds the count at zero:
    // the alarm is already under way, and the count must not go below zero.
    if (m_alarmRunning)
        return;
    RemainingSeconds -= 1;
    UpdateTimeTexts();
    if (RemainingSeconds > 1) {
        StatusBar2->setPanelText(1, QStringLiteral(" Restzeit: ") + RemainingText);
        Panel1->setCursor(Qt::WaitCursor);
    } else if (RemainingSeconds == 0) {
        RunAlarm();
    }
}

// ---------------------------------------------------------------------------
// The alarm

void TWeckerFormular::RunAlarm()
{
    m_alarmRunning = true;
    const auto alarmOver = qScopeGuard([this] { m_alarmRunning = false; });

    OKButton->setEnabled(true);
    TrackBar1->setEnabled(true);
    StatusBar2->setPanelText(1, QString());
    const bool offScreen = windowHandle() && !windowHandle()->isExposed();
    m_application.bringToFront();
    m_application.restore();
    lbMeldung->setText(Settings.AlarmMessage);
    showAlarmMessageNow(offScreen);

    bool holdStill = true;
    if (Settings.AlarmKind == QStringLiteral("Piep")) {
        const std::int32_t count = Settings.BeepCount;
        for (std::int32_t i = 0; i < count; ++i) {
            // Read anew for each tone: the settings may change during a long pause.
            m_sound.PlayTone(static_cast<std::uint16_t>(Settings.BeepFrequency & 0xFFFF), Settings.BeepLength);
            m_sound.WaitMilliseconds(Settings.BeepPause);
        }
    } else if (Settings.AlarmKind == QStringLiteral("Klang")) {
        try {
            m_sound.PlaySoundFile(Settings.SoundFile);
        } catch (const AppError &e) {
            // The error box is the alarm now; once it is confirmed there is
            // nothing to hold still for, and the alarm ends as usual.
            HandlerGuard::report(e.message());
            holdStill = false;
        }
    }
    if (holdStill)
        m_sound.Sleep(2000);

    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    unsetCursor();
    Timer1->stop();
    Panel1->setCursor(Qt::ArrowCursor);

    if (Settings.QuitFlag == QStringLiteral("1")) {
        closeModalWindows();
        close();
    }
}

void TWeckerFormular::showAlarmMessageNow(bool wasOffScreen)
{
    // The message must be on screen before the sound holds up the event loop.
    // A window that comes back from the task bar is mapped by the window
    // system and its window manager in their own time: give them a moment,
    // taking window events only (no user input; a tick meanwhile finds the
    // alarm running and does nothing).
    if (wasOffScreen) {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < kRestoreSettleMs)
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
    }
    repaint();
    QGuiApplication::sync(); // hand the painting to the window system now
}

void TWeckerFormular::closeModalWindows()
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
}
