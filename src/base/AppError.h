#pragma once

#include <QString>

#include <stdexcept>

// An error raised by a conversion or a platform operation. Handlers let it
// pass: the error guard every handler runs through (HandlerGuard) catches it,
// abandons the rest of the handler and shows the standard error box with
// message() as its text.
class AppError : public std::runtime_error {
public:
    explicit AppError(const QString &message);

    const QString &message() const noexcept { return m_message; }

private:
    QString m_message;
};
