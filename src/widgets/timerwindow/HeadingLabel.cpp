#include "widgets/timerwindow/HeadingLabel.h"

#include <QEvent>

#include <algorithm>
#include <cmath>

namespace {

const QColor kMaroon(0x80, 0x00, 0x00);

double relativeLuminance(const QColor &colour)
{
    const auto linear = [](double channel) {
        return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

} // namespace

HeadingLabel::HeadingLabel(const QString &text, QWidget *parent) : QLabel(text, parent)
{
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    QFont font;
    font.setFamilies({QStringLiteral("Comic Sans MS"), QStringLiteral("Comic Neue"),
                      QStringLiteral("DejaVu Sans"), QStringLiteral("Sans Serif")});
    font.setPixelSize(28);
    font.setBold(true);
    setFont(font);
    followBackground();
}

double HeadingLabel::contrast(const QColor &a, const QColor &b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor HeadingLabel::colourOn(const QColor &background)
{
    if (contrast(kMaroon, background) >= kMinimumContrast)
        return kMaroon;
    // Maroon's hue and saturation, lighter on a dark background, darker on a
    // light one, one step of lightness at a time from maroon's own: the first
    // that reads is the nearest to maroon.
    const bool lighter = contrast(Qt::white, background) >= contrast(Qt::black, background);
    const int step = lighter ? 1 : -1;
    for (int lightness = qRound(kMaroon.lightnessF() * 255) + step; lightness >= 0 && lightness <= 255;
         lightness += step) {
        const QColor colour = QColor::fromHsl(kMaroon.hslHue(), kMaroon.hslSaturation(), lightness);
        if (contrast(colour, background) >= kMinimumContrast)
            return colour;
    }
    return lighter ? QColor(Qt::white) : QColor(Qt::black);
}

void HeadingLabel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    // A new colour scheme reaches the label as a change of its palette (of the
    // background it inherits from the window).
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange)
        followBackground();
}

void HeadingLabel::followBackground()
{
    const QColor colour = colourOn(palette().color(backgroundRole()));
    if (palette().color(foregroundRole()) == colour)
        return; // also ends the change event that setting it brings
    // The text's colour alone: the background stays the window's, and follows it.
    QPalette own;
    own.setColor(foregroundRole(), colour);
    setPalette(own);
}
