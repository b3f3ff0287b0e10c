#pragma once

#include <QString>

class Application;
class IMessageBoxes;

// The standard error box: the current application title as caption and the
// error's message as text, with a full stop appended when the message does
// not already end in a full stop or a character of lower code (a blank, "!",
// ")", a quotation mark ...).
class ErrorBox {
public:
    ErrorBox(IMessageBoxes &boxes, Application &application);

    void show(const QString &message);

    static QString textFor(const QString &message);

private:
    IMessageBoxes &m_boxes;
    Application &m_application;
};
