/*
 * Keeps the text twice: as UTF-8 for what(), as a QString for message().
 */
#include "base/AppError.h"

AppError::AppError(const QString &message) : std::runtime_error(message.toStdString()), m_message(message) {}
