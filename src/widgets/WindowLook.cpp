/*
 * Supplies the shared font, labels sized once to their text, and a time separator cut out of the
 * locale's short time format.
 */
#include "widgets/WindowLook.h"

#include <QLabel>
#include <QLocale>

namespace WindowLook {

QFont dialogFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                      QStringLiteral("DejaVu Sans"), QStringLiteral("Sans Serif")});
    // Pixels rather than points, so the text keeps its proportion to controls placed by pixel.
    font.setPixelSize(11);
    return font;
}

QLabel *label(const QString &text, QWidget *parent, QPoint pos)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->move(pos);
    label->adjustSize();
    return label;
}

QString timeSeparator()
{
    const QString format = QLocale().timeFormat(QLocale::ShortFormat);
    qsizetype i = 0;
    while (i < format.size() && format[i] != u'h' && format[i] != u'H')
        ++i;
    while (i < format.size() && (format[i] == u'h' || format[i] == u'H'))
        ++i;
    // Collects what stands between hours and minutes, without quotes: "HH:mm" gives ":", "HH'h'mm"
    // gives "h". A format without hours leaves it empty.
    QString separator;
    for (; i < format.size() && format[i] != u'm'; ++i) {
        if (format[i] != u'\'')
            separator += format[i];
    }
    return separator.isEmpty() ? QStringLiteral(":") : separator;
}

} // namespace WindowLook
