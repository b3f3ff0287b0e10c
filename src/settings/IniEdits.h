#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <utility>
#include <vector>

// The changes to an INI file's bytes that one write makes, gathered key by
// key and then put into the bytes in one pass: entry lines replaced, new
// entry lines inserted into their section, and sections that the file does
// not have added at its end. A key given again changes the line it got the
// first time. Section and key names match without regard to case.
class IniEdits {
public:
    // eol: the line end of new lines, the file's own.
    explicit IniEdits(QByteArray eol);

    // The entry line from begin to end (without its line end) becomes line.
    void replaceLine(qsizetype begin, qsizetype end, const QByteArray &line);
    // A new line in a section of the file: after the lines inserted before
    // for the same section, else at placeInSection(), asked once a section.
    void insertLine(const QString &section, const QString &key, const QByteArray &line,
                    const std::function<qsizetype()> &placeInSection);
    // A new line in a section that the file does not have; new sections come
    // at the end, in the order they were first given.
    void addToNewSection(const QString &section, const QString &key, const QByteArray &line);

    // bytes with the edits made; every other byte stays as it was. A last
    // line without a line end (lastLineEnded false) gets one before lines
    // added after it.
    QByteArray appliedTo(const QByteArray &bytes, bool lastLineEnded) const;

private:
    // A line replaced (begin < end) or lines inserted (begin == end).
    struct Edit {
        qsizetype begin;
        qsizetype end;
        QString section; // of a new line, to find it again
        QString key;
        QByteArray bytes;
    };
    struct NewSection {
        QString name;
        std::vector<std::pair<QString, QByteArray>> entries;
    };

    QByteArray m_eol;
    std::vector<Edit> m_edits;
    std::vector<NewSection> m_added;
};
