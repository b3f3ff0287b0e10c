#include "widgets/settingsdialog/SettingsDialog.h"

#include "base/HandlerGuard.h"
#include "timer/AlarmSequence.h"
#include "widgets/common/Icons.h"
#include "widgets/settingsdialog/DialogControls.h"
#include "widgets/settingsdialog/HelpWindow.h"
#include "widgets/settingsdialog/RadioGroup.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <utility>

using namespace DialogControls;

namespace {

constexpr std::array<int, TimerSettings::kPresetCount> kPresetTops = {124, 148, 172, 196, 220, 244};

} // namespace

using HandlerGuard::guarded;

SettingsDialog::SettingsDialog(IAlarmSound &sound, QWidget *parent)
    : QDialog(parent), m_sound(sound), m_soundFileChooser(this)
{
    fixedDialog(this, QStringLiteral("settingsDialog"), QStringLiteral("Ziehwart-Einstellungen"),
                QSize(585, 406));

    createTextFields();
    createPresetFields();
    createSoundFileFields();
    createBeepFields();
    createOptionsAndButtons();
    setTabOrder();
}

SettingsDialog::~SettingsDialog() = default;

void SettingsDialog::createTextFields()
{
    bevel(this, QStringLiteral("textsFrame"), QRect(8, 4, 569, 45));
    m_headingEdit = edit(this, QStringLiteral("headingEdit"), QRect(16, 24, 209, 21));
    caption(this, QStringLiteral("headingCaption"), QStringLiteral("Überschrift:"), QPoint(16, 8),
            m_headingEdit);
    m_messageEdit = edit(this, QStringLiteral("messageEdit"), QRect(304, 24, 265, 21));
    caption(this, QStringLiteral("messageCaption"), QStringLiteral("Meldungstext:"), QPoint(304, 8),
            m_messageEdit);
}

void SettingsDialog::createPresetFields()
{
    bevel(this, QStringLiteral("presetsFrame"), QRect(8, 56, 281, 237));
    note(this, QStringLiteral("presetsNote"),
         QStringLiteral("Hier können die 6 Schaltflächen für den Schnellstart bearbeitet werden. "
                        "Der Zeitwert \"0\" macht die Schaltfläche unsichtbar."),
         QRect(16, 60, 264, 39));
    for (std::size_t i = 0; i < TimerSettings::kPresetCount; ++i) {
        const int n = int(i) + 1;
        m_presetLabelEdits[i] =
            edit(this, QStringLiteral("presetLabelEdit%1").arg(n), QRect(18, kPresetTops[i], 140, 21));
        m_presetLabelEdits[i]->setAccessibleName(QStringLiteral("Schaltflächenbeschriftung %1").arg(n));
        m_presetSecondsEdits[i] =
            edit(this, QStringLiteral("presetSecondsEdit%1").arg(n), QRect(170, kPresetTops[i], 73, 21));
        m_presetSecondsEdits[i]->setAccessibleName(QStringLiteral("Zeit in Sekunden %1").arg(n));
    }
    caption(this, QStringLiteral("presetLabelsCaption"), QStringLiteral("Schaltflächenbeschriftung:"),
            QPoint(16, 108), m_presetLabelEdits[0]);
    caption(this, QStringLiteral("presetSecondsCaption"), QStringLiteral("Zeit in Sekunden:"),
            QPoint(170, 108), m_presetSecondsEdits[0]);
    m_showTimeBox =
        checkBox(this, QStringLiteral("showTimeBox"),
                 QStringLiteral("Zeit (Min:Sek) auf der Schaltfläche anzeigen"), QRect(12, 268, 274, 19));
}

void SettingsDialog::createSoundFileFields()
{
    bevel(this, QStringLiteral("soundFileFrame"), QRect(296, 56, 281, 61));
    m_soundFileRadio = boldRadioButton(this, QStringLiteral("soundFileRadio"),
                                       QStringLiteral("&Klangdatei (Soundkarte)"), QRect(304, 64, 193, 19));
    m_soundFileEdit = edit(this, QStringLiteral("soundFileEdit"), QRect(304, 88, 241, 21));
    m_soundFileEdit->setAccessibleName(QStringLiteral("Klangdatei (Soundkarte)"));
    auto *browse =
        button(this, QStringLiteral("browseButton"), QStringLiteral("..."), QRect(546, 88, 25, 21));
    browse->setAccessibleName(QStringLiteral("Klangdatei suchen"));
    connect(browse, &QPushButton::clicked, this, guarded([this] { onBrowseClicked(); }));
    m_browseButton = browse;
}

void SettingsDialog::createBeepFields()
{
    bevel(this, QStringLiteral("beepFrame"), QRect(296, 120, 281, 173));
    m_beepRadio = boldRadioButton(this, QStringLiteral("beepRadio"),
                                  QStringLiteral("&Piepton (PC-Lautsprecher)"), QRect(304, 128, 193, 19));
    const struct {
        QLineEdit *&edit;
        const char16_t *name;
        const char16_t *caption;
        int top;
    } fields[] = {
        {m_beepCountEdit, u"beepCount", u"Anzahl Pieptöne:", 152},
        {m_frequencyEdit, u"frequency", u"Frequenz:", 176},
        {m_lengthEdit, u"length", u"Länge in Millisekunden:", 200},
        {m_pauseEdit, u"pause", u"Pause in Millisekunden:", 224},
    };
    for (const auto &field : fields) {
        const QString name = QString::fromUtf16(field.name);
        field.edit = edit(this, name + QStringLiteral("Edit"), QRect(452, field.top, 67, 21));
        caption(this, name + QStringLiteral("Caption"), QString::fromUtf16(field.caption),
                QPoint(316, field.top + 4), field.edit);
    }

    auto *test = pictureButton(this, QStringLiteral("testButton"), Icons::loudspeaker(),
                               QRect(530, 184, 33, 33), QStringLiteral("Alarmton testen"));
    connect(test, &QToolButton::clicked, this, guarded([this] { onTestClicked(); }));

    auto *standard = button(this, QStringLiteral("standardButton"), QStringLiteral("Standar&dwerte"),
                            QRect(316, 252, 93, 25));
    standard->setToolTip(QStringLiteral("Standardwerte verwenden"));
    connect(standard, &QPushButton::clicked, this, guarded([this] { onStandardClicked(); }));

    // Shown when a test could not be heard, as the timer window does at the alarm.
    m_soundFailureLabel = new QLabel(QStringLiteral("Kein Ton: Der Test war nicht zu hören."), this);
    m_soundFailureLabel->setObjectName(QStringLiteral("soundFailureLabel"));
    m_soundFailureLabel->setTextFormat(Qt::PlainText);
    m_soundFailureLabel->setWordWrap(true);
    m_soundFailureLabel->setGeometry(418, 250, 154, 30);
    m_soundFailureLabel->hide();
    m_standardButton = standard;
}

void SettingsDialog::createOptionsAndButtons()
{
    bevel(this, QStringLiteral("oneClickFrame"), QRect(8, 296, 569, 45));
    note(this, QStringLiteral("oneClickNote"),
         QStringLiteral("Sofortstart (\"One-Click-Ziehwart\"): Wenn beim Programmstart eine Zeit in Sekunden "
                        "als Parameter übergeben wird, startet das Programm sofort mit dieser Laufzeit!"),
         QRect(16, 304, 472, 26));
    auto *help = button(this, QStringLiteral("helpButton"), QStringLiteral("Hilfe"), QRect(496, 308, 75, 25));
    connect(help, &QPushButton::clicked, this, guarded([this] { onHelpClicked(); }));
    m_helpButton = help;

    m_minimizeBox =
        checkBox(this, QStringLiteral("minimizeBox"),
                 QStringLiteral("Programmfenster während der Laufzeit minimieren"), QRect(12, 352, 310, 19));
    m_quitBox = checkBox(this, QStringLiteral("quitBox"), QStringLiteral("Programm nach Ablauf beenden"),
                         QRect(12, 376, 257, 19));

    auto *save =
        button(this, QStringLiteral("saveButton"), QStringLiteral("&Speichern"), QRect(412, 372, 75, 25));
    connect(save, &QPushButton::clicked, this, &QDialog::accept);
    m_saveButton = save;
    // Escape and the title bar's close button cancel as this button does.
    auto *cancel =
        button(this, QStringLiteral("cancelButton"), QStringLiteral("Abbrechen"), QRect(498, 372, 75, 25));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_cancelButton = cancel;
}

void SettingsDialog::setTabOrder()
{
    QList<QWidget *> order;
    for (std::size_t i = 0; i < TimerSettings::kPresetCount; ++i)
        order << m_presetLabelEdits[i] << m_presetSecondsEdits[i];
    order << m_showTimeBox << m_soundFileRadio << m_soundFileEdit << m_browseButton << m_beepRadio
          << m_beepCountEdit << m_frequencyEdit << m_lengthEdit << m_pauseEdit << m_standardButton
          << m_minimizeBox << m_quitBox << m_saveButton << m_cancelButton << m_headingEdit << m_messageEdit
          << m_helpButton;
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
    // The two kinds are one stop, taken by the checked one.
    new RadioGroup({m_soundFileRadio, m_beepRadio}, this);
}

// ---------------------------------------------------------------------------

SettingsForm SettingsDialog::form() const
{
    SettingsForm f;
    f.headingText = m_headingEdit->text();
    f.alarmMessage = m_messageEdit->text();
    for (std::size_t i = 0; i < TimerSettings::kPresetCount; ++i) {
        f.presetLabels[i] = m_presetLabelEdits[i]->text();
        f.presetSeconds[i] = m_presetSecondsEdits[i]->text();
    }
    f.showTime = m_showTimeBox->isChecked();
    f.soundFileChosen = m_soundFileRadio->isChecked();
    f.beepChosen = m_beepRadio->isChecked();
    f.soundFile = m_soundFileEdit->text();
    f.beepCount = m_beepCountEdit->text();
    f.beepFrequency = m_frequencyEdit->text();
    f.beepLength = m_lengthEdit->text();
    f.beepPause = m_pauseEdit->text();
    f.minimize = m_minimizeBox->isChecked();
    f.quit = m_quitBox->isChecked();
    return f;
}

void SettingsDialog::setForm(const SettingsForm &f)
{
    m_headingEdit->setText(f.headingText);
    m_messageEdit->setText(f.alarmMessage);
    for (std::size_t i = 0; i < TimerSettings::kPresetCount; ++i) {
        m_presetLabelEdits[i]->setText(f.presetLabels[i]);
        m_presetSecondsEdits[i]->setText(f.presetSeconds[i]);
    }
    m_showTimeBox->setChecked(f.showTime);
    // The user cannot clear both kinds, but the program may.
    for (QRadioButton *radio : {m_soundFileRadio, m_beepRadio})
        radio->setAutoExclusive(false);
    m_soundFileRadio->setChecked(f.soundFileChosen);
    m_beepRadio->setChecked(f.beepChosen && !f.soundFileChosen);
    for (QRadioButton *radio : {m_soundFileRadio, m_beepRadio})
        radio->setAutoExclusive(true);
    m_soundFileEdit->setText(f.soundFile);
    m_beepCountEdit->setText(f.beepCount);
    m_frequencyEdit->setText(f.beepFrequency);
    m_lengthEdit->setText(f.beepLength);
    m_pauseEdit->setText(f.beepPause);
    m_minimizeBox->setChecked(f.minimize);
    m_quitBox->setChecked(f.quit);
}

bool SettingsDialog::runModal()
{
    if (!m_placed) {
        centreOnDesktop(this);
        m_placed = true;
    }
    // A help window left open is blocked like the timer window while the
    // dialog is open; one opened from the dialog is not.
    if (m_helpWindow)
        m_helpWindow->standAlone();
    const int result = exec();
    if (m_helpWindow)
        m_helpWindow->standAlone();
    return result == QDialog::Accepted;
}

void SettingsDialog::onStandardClicked()
{
    SettingsForm standard;
    standard.useStandardTones();
    // Only the four tone edits change, each as if typed over: the user's
    // values come back with Ctrl+Z, and the other edits keep their history.
    const std::pair<QLineEdit *, QString> tones[] = {{m_frequencyEdit, standard.beepFrequency},
                                                     {m_beepCountEdit, standard.beepCount},
                                                     {m_lengthEdit, standard.beepLength},
                                                     {m_pauseEdit, standard.beepPause}};
    for (const auto &[edit, text] : tones) {
        if (edit->text() == text)
            continue;
        edit->selectAll();
        edit->insert(text);
    }
}

void SettingsDialog::onBrowseClicked()
{
    if (const std::optional<QString> path = m_soundFileChooser.choose())
        m_soundFileEdit->setText(*path);
}

void SettingsDialog::onTestClicked()
{
    m_soundFailureLabel->hide();
    const bool heard = AlarmSequence::trial(form(), m_sound, [this](bool busy) {
        if (busy)
            setCursor(Qt::WaitCursor);
        else
            unsetCursor();
    });
    m_soundFailureLabel->setVisible(!heard);
}

void SettingsDialog::onHelpClicked()
{
    if (!m_helpWindow)
        m_helpWindow = std::make_unique<HelpWindow>();
    m_helpWindow->showBeside(this);
}
