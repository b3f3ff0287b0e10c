#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// What the program answers on the command line instead of starting: with
// "--help" or "--version" as its one argument it prints a text to standard
// output and ends, without a window system. Every other command line starts
// the program.
namespace CommandLine {

// The text to print for the arguments (without the program name), or nothing
// when the program is to start.
std::optional<QString> answer(const QStringList &arguments);
// The same for main()'s command line, program name first.
std::optional<QString> answer(int argc, char *argv[]);

// The short usage: the run time, what a number does, where the settings live
// (the program's folder and this user's folder for them).
QString helpText(const QString &programDir, const QString &userDir);
// "Zieh (Ziehwart) <version>".
QString versionText();

} // namespace CommandLine
