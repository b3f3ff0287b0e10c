#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The program's one argument: "--help" or "--version", answered on standard
// output without a window system, or the run time to start with at once.
namespace CommandLine {

// The argument (without the program name and Qt's own options) when there is
// exactly one.
std::optional<QString> loneArgument(const QStringList &arguments);

// The text to print instead of starting, or nothing when the program is to start.
std::optional<QString> answer(const QStringList &arguments);
// The same for main()'s command line, program name first.
std::optional<QString> answer(int argc, char *argv[]);

// The usage: the run time, what a number does, where the settings live.
QString helpText(const QString &programDir, const QString &userDir);
QString versionText();

} // namespace CommandLine
