/*
 * Hands a message to the message boxes, captioned with the title the application has at that
 * moment.
 */
#include "widgets/common/ErrorBox.h"

#include "desktop/Application.h"
#include "widgets/common/IMessageBoxes.h"

ErrorBox::ErrorBox(IMessageBoxes &boxes, Application &application)
    : m_boxes(boxes), m_application(application)
{
}

QString ErrorBox::textFor(const QString &message)
{
    // "Fertig" becomes "Fertig.", while "Halt!" stays, as "!" (33) lies below "." (46). The empty
    // test keeps back() off an empty string.
    if (!message.isEmpty() && message.back().unicode() > u'.')
        return message + u'.';
    return message;
}

void ErrorBox::show(const QString &message)
{
    m_boxes.showError(m_application.title(), textFor(message));
}
