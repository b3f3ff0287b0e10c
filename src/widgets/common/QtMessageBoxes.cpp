#include "widgets/common/QtMessageBoxes.h"

#include <QMessageBox>

namespace {

void run(QMessageBox::Icon icon, const QString &caption, const QString &text)
{
    // Without a parent the box is application-modal and centred on the screen.
    QMessageBox box(icon, caption, text, QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    box.exec();
}

} // namespace

void QtMessageBoxes::showError(const QString &caption, const QString &text)
{
    run(QMessageBox::Critical, caption, text);
}

void QtMessageBoxes::showInformation(const QString &caption, const QString &text)
{
    run(QMessageBox::NoIcon, caption, text);
}
