/*
 * Lays out the help text once, in the constructor, and afterwards only shows, hides and reassigns
 * the window. showBeside() ties it to a visible dialog through the window handle's transient
 * parent, so that it stays usable while that dialog is modal; standAlone() cuts the tie. Both go
 * through belongTo(), which creates the handle when an owner needs one.
 */
#include "widgets/settingsdialog/HelpWindow.h"

#include "widgets/settingsdialog/DialogControls.h"

#include <QLabel>
#include <QPushButton>
#include <QWindow>

namespace {

// The four paragraphs, with their line breaks, for the desktop the program runs on.
const char16_t *const kParagraphs[] = {
    u"Der Sofortstart eignet sich für alle, die den Teewecker meistens mit\n"
    "derselben Laufzeit starten und sich den Klick auf „Start“ sparen\n"
    "möchten. Die Laufzeit wird dann beim Programmstart als Parameter\n"
    "übergeben, und zwar im Starter, mit dem Sie Ziehwart aufrufen.\n"
    "\n"
    "Wurde Ziehwart als Paket oder mit dem Installationsskript\n"
    "installiert, steht es schon im Anwendungsmenü Ihres Desktops.\n"
    "Einen eigenen Starter können Sie an beliebiger Stelle anlegen,\n"
    "zum Beispiel auf der Arbeitsfläche oder in einer Leiste: Klicken\n"
    "Sie mit der rechten Maustaste auf eine freie Stelle und wählen Sie\n"
    "„Starter anlegen“ (je nach Desktop auch „Neu“ › „Verknüpfung zu\n"
    "Anwendung“). Oder legen Sie eine Textdatei mit der Endung\n"
    "„.desktop“ an, etwa „~/.local/share/applications/tee.desktop“.",
    u"Öffnen Sie mit der rechten Maustaste die „Eigenschaften“ des\n"
    "Starters oder die .desktop-Datei in einem Texteditor. Im Feld\n"
    "„Befehl“ (in der Datei: in der Zeile „Exec=“) steht der Pfad der\n"
    "Programmdatei, zum Beispiel „/usr/local/bin/Zieh“. Fügen Sie am\n"
    "Ende dieser Zeile ein Leerzeichen und die Laufzeit in Sekunden\n"
    "an, zum Beispiel „210“ für dreieinhalb Minuten. Vollständig:\n"
    "„/usr/local/bin/Zieh 210“, oder kurz „Zieh 210“, wenn das Programm\n"
    "im Suchpfad liegt.",
    u"Unter „Symbol“ (in der Datei: „Icon=“) können Sie dem Starter ein\n"
    "Ziehwart-Symbol mit kleiner Uhr geben; so erkennen Sie ihn sofort.",
    u"Den Namen des Starters ändern Sie im Feld „Name“\n"
    "(in der Datei: „Name=“), zum Beispiel in „3-Minuten-Tee“;\n"
    "dann bestätigen Sie mit „OK“ oder speichern die Datei.\n"
    "Es können mehrere Starter nebeneinander bestehen,\n"
    "zum Beispiel einer für den „One-Click-Tee“ und ein\n"
    "normaler ohne Zahl, der das Programm wie gewohnt startet.",
};

} // namespace

HelpWindow::HelpWindow(QWidget *parent) : QDialog(parent)
{
    // Comes first: the paragraphs below are measured with the font set here, and width() must
    // already give the fixed 413 pixels.
    DialogControls::fixedDialog(this, QStringLiteral("helpWindow"),
                                QStringLiteral("Anleitung für die One-Click-Ziehwart-Funktion"),
                                QSize(413, 476));

    // A plain QPushButton is auto-default inside a QDialog, so Enter closes the window too.
    auto *closeButton = new QPushButton(QStringLiteral("Schließen"), this);
    closeButton->setObjectName(QStringLiteral("closeButton"));
    closeButton->setGeometry(332, 444, 75, 25);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);

    // Each paragraph as high as its text, and one blank line between two of
    // them, as inside the first; where the window is short of room the gaps
    // shrink alike.
    constexpr int kLeft = 8;
    constexpr int kTop = 4;
    const int width = this->width() - 2 * kLeft;
    // The text must end 4 pixels above the button: 444 - 4 = 440.
    const int bottom = closeButton->y() - 4;
    QList<QLabel *> labels;
    int textHeight = 0;
    for (const char16_t *paragraph : kParagraphs) {
        // Word-wrapped: a wider font than expected wraps instead of cutting off.
        QLabel *label = DialogControls::note(this, QStringLiteral("paragraph%1").arg(labels.size() + 1),
                                             QString::fromUtf16(paragraph), QRect(kLeft, kTop, width, 0));
        // The label starts with no height, because its wrapped height can be asked for only once
        // it has its text and font.
        label->resize(width, label->heightForWidth(width));
        textHeight += label->height();
        labels << label;
    }
    // Between kTop and bottom lie 436 pixels. Four paragraphs of 400 pixels together leave 36 for
    // three gaps, 12 each; with 300 pixels of text the 45 each are cut to one line's spacing. Text
    // higher than the room gives a gap of 0, never an overlap.
    const int gap =
        qBound(0, (bottom - kTop - textHeight) / int(labels.size() - 1), fontMetrics().lineSpacing());
    int top = kTop;
    for (QLabel *label : std::as_const(labels)) {
        label->move(kLeft, top);
        top += label->height() + gap;
    }

    move(kFirstPlace);
}

void HelpWindow::showBeside(QWidget *dialog)
{
    // The owner is set before show(), so a hidden window appears with it at once. Without a
    // visible dialog the window gets no owner.
    belongTo(dialog && dialog->isVisible() ? dialog->windowHandle() : nullptr);
    show();
    raise();
    activateWindow();
}

// Has no effect before the first show, when there is no window handle yet.
void HelpWindow::standAlone()
{
    belongTo(nullptr);
}

void HelpWindow::belongTo(QWindow *owner)
{
    if (!windowHandle()) {
        if (!owner)
            return; // never shown: it belongs to no one yet
        winId();    // makes the window handle
    }
    QWindow *window = windowHandle();
    // An unchanged owner ends here, which spares a visible window the hiding and showing below.
    if (window->transientParent() == owner)
        return;
    // Remembered before hiding, so that a window the user has closed is not brought back by a
    // change of owner.
    const bool wasVisible = isVisible();
    if (wasVisible)
        hide();
    // A window that belongs to the modal dialog is not blocked by it.
    window->setTransientParent(owner);
    if (wasVisible)
        show();
}
