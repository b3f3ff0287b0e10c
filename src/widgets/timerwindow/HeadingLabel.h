#pragma once

#include <QColor>
#include <QLabel>

// The timer window's heading, which also shows the alarm's message: centred,
// bold 28 px "Comic Sans MS" (or a bold sans serif), maroon. Where maroon does
// not read on the window's background (a dark colour scheme), the text takes
// the colour of the same hue nearest to maroon that stands out from the
// background by a contrast of at least 4.5:1; it follows a change of the
// colour scheme while the program runs.
class HeadingLabel : public QLabel {
    Q_OBJECT

public:
    static constexpr double kMinimumContrast = 4.5;

    HeadingLabel(const QString &text, QWidget *parent);

    // The text colour on a background.
    static QColor colourOn(const QColor &background);
    // The contrast ratio of two colours as the web's accessibility guidelines
    // (WCAG 2) define it: 1 (alike) to 21 (black on white).
    static double contrast(const QColor &a, const QColor &b);

protected:
    void changeEvent(QEvent *event) override;

private:
    void followBackground();
};
