/*
 * Builds the settings dialog in code and moves its values in and out as one SettingsForm.
 * setForm() fills the controls, runModal() lets the user edit them and reports only whether
 * "Speichern" ended it, and form() reads them back as typed; nothing here checks or stores the
 * values. The sound test reads the controls through form() as well, so it uses what is on screen,
 * saved or not. The file dialog and the help window are made on first use and kept for later ones.
 */
#include "widgets/settingsdialog/SettingsDialog.h"

#include "base/HandlerGuard.h"
#include "timer/AlarmSequence.h"
#include "widgets/common/Icons.h"
#include "widgets/common/PushButton.h"
#include "widgets/settingsdialog/DialogControls.h"
#include "widgets/settingsdialog/HelpWindow.h"
#include "widgets/settingsdialog/RadioGroup.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

#include <utility>

using namespace DialogControls;
using HandlerGuard::guarded;

SettingsDialog::SettingsDialog(IAlarmSound &sound, QWidget *parent) : QDialog(parent), m_sound(sound)
{
    // Must come before any control is made: they inherit the font set here, and the captions take
    // their size from it.
    fixedDialog(this, QStringLiteral("settingsDialog"), QStringLiteral("Ziehwart-Einstellungen"),
                QSize(585, 406));
    // The sunken boxes that group the controls drawn over them.
    const std::pair<const char16_t *, QRect> bevels[] = {
        {u"textsFrame", QRect(8, 4, 569, 45)},        {u"presetsFrame", QRect(8, 56, 281, 237)},
        {u"soundFileFrame", QRect(296, 56, 281, 61)}, {u"beepFrame", QRect(296, 120, 281, 173)},
        {u"oneClickFrame", QRect(8, 296, 569, 45)},
    };
    // Made before the controls, because later siblings are stacked above earlier ones; a frame
    // made afterwards would lie over them.
    for (const auto &[name, geometry] : bevels)
        placed<QFrame>(this, QString::fromUtf16(name), geometry)->setFrameStyle(QFrame::Box | QFrame::Sunken);

    // Built in the order of the Tab key, which Qt takes from the order of creation.
    createPresetFields();
    createSoundFileFields();
    createBeepFields();
    createOptionsAndButtons();
    createTextsAndHelp();
    // Comes last, since setForm() writes to controls from all five create methods.
    setForm(SettingsForm()); // until the first opening: every option checked, neither kind chosen
}

// Defined here, where HelpWindow is a complete type, which the smart pointer holding it needs for
// deleting it.
SettingsDialog::~SettingsDialog() = default;

void SettingsDialog::createPresetFields()
{
    note(this, QStringLiteral("presetsNote"),
         QStringLiteral("Hier können die 6 Schaltflächen für den Schnellstart bearbeitet werden. "
                        "Der Zeitwert \"0\" macht die Schaltfläche unsichtbar."),
         QRect(16, 60, 264, 39));
    for (std::size_t i = 0; i < TimerSettings::kPresetCount; ++i) {
        // Object names and spoken names count from 1, the arrays from 0.
        const int n = int(i) + 1;
        // Rows are 24 pixels apart: the first starts at 124, the sixth at 244. That one ends at
        // 265, just above the check box at 268.
        const int top = 124 + 24 * int(i);
        m_presetLabelEdits[i] =
            placed<QLineEdit>(this, QStringLiteral("presetLabelEdit%1").arg(n), QRect(18, top, 140, 21));
        // The column's caption can name only one buddy, the first edit, so the rows need spoken
        // names of their own.
        m_presetLabelEdits[i]->setAccessibleName(QStringLiteral("Schaltflächenbeschriftung %1").arg(n));
        m_presetSecondsEdits[i] =
            placed<QLineEdit>(this, QStringLiteral("presetSecondsEdit%1").arg(n), QRect(170, top, 73, 21));
        m_presetSecondsEdits[i]->setAccessibleName(QStringLiteral("Zeit in Sekunden %1").arg(n));
    }
    // Made after the edits because a caption needs its buddy to exist. Labels take no Tab focus,
    // so this does not disturb the tab order.
    caption(this, QStringLiteral("presetLabelsCaption"), QStringLiteral("Schaltflächenbeschriftung:"),
            QPoint(16, 108), m_presetLabelEdits[0]);
    caption(this, QStringLiteral("presetSecondsCaption"), QStringLiteral("Zeit in Sekunden:"),
            QPoint(170, 108), m_presetSecondsEdits[0]);
    m_showTimeBox = placed<QCheckBox>(this, QStringLiteral("showTimeBox"), QRect(12, 268, 274, 19),
                                      QStringLiteral("Zeit (Min:Sek) auf der Schaltfläche anzeigen"));
}

void SettingsDialog::createSoundFileFields()
{
    m_soundFileRadio = placed<QRadioButton>(this, QStringLiteral("soundFileRadio"), QRect(304, 64, 193, 19),
                                            QStringLiteral("&Klangdatei (Soundkarte)"));
    m_soundFileEdit = placed<QLineEdit>(this, QStringLiteral("soundFileEdit"), QRect(304, 88, 241, 21));
    m_soundFileEdit->setAccessibleName(QStringLiteral("Klangdatei (Soundkarte)"));
    auto *browse = placed<PushButton>(this, QStringLiteral("browseButton"), QRect(546, 88, 25, 21),
                                      QStringLiteral("..."));
    // Without this a screen reader would have only the three dots to read out.
    browse->setAccessibleName(QStringLiteral("Klangdatei suchen"));
    connect(browse, &QPushButton::clicked, this, guarded([this] { onBrowseClicked(); }));
}

void SettingsDialog::createBeepFields()
{
    m_beepRadio = placed<QRadioButton>(this, QStringLiteral("beepRadio"), QRect(304, 128, 193, 19),
                                       QStringLiteral("&Piepton (PC-Lautsprecher)"));
    // The two kinds, in bold, are one stop of the Tab key, taken by the checked one.
    for (QRadioButton *radio : {m_soundFileRadio, m_beepRadio}) {
        QFont bold = radio->font();
        bold.setBold(true);
        radio->setFont(bold);
    }
    // Needs both buttons, so it cannot be made in createSoundFileFields(). The sound file comes
    // first and is therefore the tab stop while neither kind is chosen. The dialog owns the group.
    new RadioGroup({m_soundFileRadio, m_beepRadio}, this);

    // The edit entries are references to the member pointers, so the assignment in the loop below
    // fills the members themselves.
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
        field.edit = placed<QLineEdit>(this, name + QStringLiteral("Edit"), QRect(452, field.top, 67, 21));
        // Four pixels lower than the edit, to bring the caption level with the text inside it: the
        // edit at 176 has its caption at 180.
        caption(this, name + QStringLiteral("Caption"), QString::fromUtf16(field.caption),
                QPoint(316, field.top + 4), field.edit);
    }

    auto *test = placed<QToolButton>(this, QStringLiteral("testButton"), QRect(530, 184, 33, 33));
    test->setIcon(Icons::loudspeaker());
    test->setIconSize(QSize(32, 32));
    // A click on the test button leaves the focus in the edit being tried out, and Tab passes the
    // button by.
    test->setFocusPolicy(Qt::NoFocus);
    test->setToolTip(QStringLiteral("Alarmton testen"));
    test->setAccessibleName(test->toolTip());
    connect(test, &QToolButton::clicked, this, guarded([this] { onTestClicked(); }));

    auto *standard = placed<PushButton>(this, QStringLiteral("standardButton"), QRect(316, 252, 93, 25),
                                        QStringLiteral("Standar&dwerte"));
    standard->setToolTip(QStringLiteral("Standardwerte verwenden"));
    connect(standard, &QPushButton::clicked, this, guarded([this] { onStandardClicked(); }));

    // Shown when a test could not be heard, as the timer window does at the alarm.
    m_soundFailureLabel =
        note(this, QStringLiteral("soundFailureLabel"),
             QStringLiteral("Kein Ton: Der Test war nicht zu hören."), QRect(418, 250, 154, 30));
    // Hidden explicitly, as a child would otherwise appear together with the dialog.
    // onTestClicked() decides when it shows.
    m_soundFailureLabel->hide();
}

void SettingsDialog::createOptionsAndButtons()
{
    m_minimizeBox = placed<QCheckBox>(this, QStringLiteral("minimizeBox"), QRect(12, 352, 310, 19),
                                      QStringLiteral("Programmfenster während der Laufzeit minimieren"));
    m_quitBox = placed<QCheckBox>(this, QStringLiteral("quitBox"), QRect(12, 376, 257, 19),
                                  QStringLiteral("Programm nach Ablauf beenden"));

    auto *save = placed<PushButton>(this, QStringLiteral("saveButton"), QRect(412, 372, 75, 25),
                                    QStringLiteral("&Speichern"));
    // Accepting only ends exec() in runModal(); the values stay in the controls until form() is
    // called.
    connect(save, &QPushButton::clicked, this, &QDialog::accept);
    // Escape and the title bar's close button cancel as this button does.
    auto *cancel = placed<PushButton>(this, QStringLiteral("cancelButton"), QRect(498, 372, 75, 25),
                                      QStringLiteral("Abbrechen"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void SettingsDialog::createTextsAndHelp()
{
    // These two edits stand at the top of the window but are made late, so Tab reaches them after
    // the sound and option controls.
    m_headingEdit = placed<QLineEdit>(this, QStringLiteral("headingEdit"), QRect(16, 24, 209, 21));
    caption(this, QStringLiteral("headingCaption"), QStringLiteral("Überschrift:"), QPoint(16, 8),
            m_headingEdit);
    m_messageEdit = placed<QLineEdit>(this, QStringLiteral("messageEdit"), QRect(304, 24, 265, 21));
    caption(this, QStringLiteral("messageCaption"), QStringLiteral("Meldungstext:"), QPoint(304, 8),
            m_messageEdit);

    note(this, QStringLiteral("oneClickNote"),
         QStringLiteral("Sofortstart (\"One-Click-Ziehwart\"): Wenn beim Programmstart eine Zeit in Sekunden "
                        "als Parameter übergeben wird, startet das Programm sofort mit dieser Laufzeit!"),
         QRect(16, 304, 472, 26));
    auto *help = placed<PushButton>(this, QStringLiteral("helpButton"), QRect(496, 308, 75, 25),
                                    QStringLiteral("Hilfe"));
    connect(help, &QPushButton::clicked, this, guarded([this] { onHelpClicked(); }));
}

// Numbers are handed over as the text typed, even if empty or not numeric. While neither kind of
// sound is chosen, both flags are false.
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

// Replaces all values at once. setText() also clears an edit's undo history, so Ctrl+Z cannot
// bring back the values from before this call.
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
    // While the buttons exclude each other, Qt refuses to uncheck the checked one, so a form
    // without a kind would leave the old choice standing. That is why the exclusion is lifted
    // around these two lines.
    m_soundFileRadio->setChecked(f.soundFileChosen);
    // If a form has both flags set, the sound file wins and the two buttons still never end up
    // checked together.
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
    // Centred only the first time; later openings keep the place where the user left the dialog.
    if (!m_placed) {
        centreOnDesktop(this);
        m_placed = true;
    }
    // A help window left open is blocked like the timer window while the
    // dialog is open; one opened from the dialog is not.
    if (m_helpWindow)
        m_helpWindow->standAlone();
    // Blocks until the dialog is closed, while events go on being handled. Cancelling does not
    // reset the controls: the edited values remain until the next setForm().
    const int result = exec();
    // Asked again because the help window may have been made during exec(). It may now belong to a
    // dialog that is no longer on screen, so it is released and can stay open by itself.
    if (m_helpWindow)
        m_helpWindow->standAlone();
    return result == QDialog::Accepted;
}

void SettingsDialog::onStandardClicked()
{
    // A scratch form that serves only as the source of the four standard values; the dialog's
    // other controls are not touched through it.
    SettingsForm standard;
    standard.useStandardTones();
    // Only the four tone edits change, each as if typed over: the user's
    // values come back with Ctrl+Z, and the other edits keep their history.
    const std::pair<QLineEdit *, QString> tones[] = {{m_frequencyEdit, standard.beepFrequency},
                                                     {m_beepCountEdit, standard.beepCount},
                                                     {m_lengthEdit, standard.beepLength},
                                                     {m_pauseEdit, standard.beepPause}};
    for (const auto &[edit, text] : tones) {
        // An edit that already holds the standard value is left alone, so Ctrl+Z there does not
        // run into a step that changes nothing.
        if (edit->text() == text)
            continue;
        // insert() replaces the selection and can be undone, whereas setText() would drop the
        // history.
        edit->selectAll();
        edit->insert(text);
    }
}

void SettingsDialog::onBrowseClicked()
{
    // One file dialog for the run: it keeps its folder and its last choice
    // from one use to the next and is not primed from anywhere else. Any file;
    // "wav" is added to a name typed without an extension.
    if (!m_soundFileDialog) {
        // A child of the settings dialog, so it is deleted with it.
        m_soundFileDialog = new QFileDialog(this, QStringLiteral("Öffnen"));
        m_soundFileDialog->setObjectName(QStringLiteral("soundFileDialog"));
        // Qt's own dialog: the same on every desktop, and in German.
        m_soundFileDialog->setOption(QFileDialog::DontUseNativeDialog);
        m_soundFileDialog->setAcceptMode(QFileDialog::AcceptOpen);
        // Accepts a name that does not exist yet; the choice is not limited to files on disk.
        m_soundFileDialog->setFileMode(QFileDialog::AnyFile);
        m_soundFileDialog->setDefaultSuffix(QStringLiteral("wav"));
        m_soundFileDialog->setNameFilter(QStringLiteral("Alle Dateien (*)"));
        m_soundFileDialog->setLabelText(QFileDialog::LookIn, QStringLiteral("Suchen in:"));
        m_soundFileDialog->setLabelText(QFileDialog::FileName, QStringLiteral("Dateiname:"));
        m_soundFileDialog->setLabelText(QFileDialog::FileType, QStringLiteral("Dateityp:"));
        m_soundFileDialog->setLabelText(QFileDialog::Accept, QStringLiteral("Ö&ffnen"));
        m_soundFileDialog->setLabelText(QFileDialog::Reject, QStringLiteral("Abbrechen"));
    }
    // Cancelling leaves the edit as it was. The test for an empty list guards constFirst(), which
    // needs at least one entry.
    if (m_soundFileDialog->exec() == QDialog::Accepted && !m_soundFileDialog->selectedFiles().isEmpty())
        m_soundFileEdit->setText(QDir::toNativeSeparators(m_soundFileDialog->selectedFiles().constFirst()));
}

void SettingsDialog::onTestClicked()
{
    // Clears the result of the previous test first, so an old failure note does not stand there
    // while the new one runs.
    m_soundFailureLabel->hide();
    // The trial reports through the callback when it is busy, which shows as a wait cursor over
    // the dialog. Its return value decides whether the failure note appears.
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
    // Made without a parent widget, so it is a window of its own; its tie to this dialog is set
    // and cut by showBeside() and standAlone(). Later clicks reuse the same window and bring it to
    // the front.
    if (!m_helpWindow)
        m_helpWindow = std::make_unique<HelpWindow>();
    m_helpWindow->showBeside(this);
}
