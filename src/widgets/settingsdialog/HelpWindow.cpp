#include "widgets/settingsdialog/HelpWindow.h"

#include "timer/HelpText.h"
#include "widgets/settingsdialog/DialogControls.h"

#include <QLabel>
#include <QPushButton>
#include <QWindow>

HelpWindow::HelpWindow(QWidget *parent) : QDialog(parent)
{
    DialogControls::fixedDialog(this, QStringLiteral("helpWindow"),
                                QStringLiteral("Anleitung für die One-Click-Ziehwart-Funktion"),
                                QSize(413, 476));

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
    const int bottom = closeButton->y() - 4;
    QList<QLabel *> labels;
    int textHeight = 0;
    for (int n = 1; n <= 4; ++n) {
        auto *label = new QLabel(HelpText::paragraph(n), this);
        label->setObjectName(QStringLiteral("paragraph%1").arg(n));
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true); // a wider font than expected wraps instead of cutting off
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->resize(width, label->heightForWidth(width));
        textHeight += label->height();
        labels << label;
    }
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
    belongTo(dialog && dialog->isVisible() ? dialog->windowHandle() : nullptr);
    show();
    raise();
    activateWindow();
}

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
    if (window->transientParent() == owner)
        return;
    const bool wasVisible = isVisible();
    if (wasVisible)
        hide();
    // A window that belongs to the modal dialog is not blocked by it.
    window->setTransientParent(owner);
    if (wasVisible)
        show();
}
