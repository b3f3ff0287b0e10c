/*
 * Supplies the dialogs' shared font and builds labels cut to their text.
 */
#include "widgets/common/WindowLook.h"

#include <QLabel>

namespace WindowLook {

QFont dialogFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                      QStringLiteral("DejaVu Sans"), QStringLiteral("Sans Serif")});
    font.setPixelSize(11);
    return font;
}

QLabel *label(const QString &text, QWidget *parent, QPoint pos)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->move(pos);
    // Measured with the font inherited so far, so the parent's font must be set before; a later
    // change does not resize the label.
    label->adjustSize();
    return label;
}

} // namespace WindowLook
