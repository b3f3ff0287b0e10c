#pragma once

#include <QString>

#include <stdexcept>

// An error raised by a conversion or a platform operation. Handlers let it
// pass to HandlerGuard, which shows message() in the error box.
class AppError : public std::runtime_error {
public:
    explicit AppError(const QString &message);

    const QString &message() const noexcept { return m_message; }

private:
    QString m_message;
};
