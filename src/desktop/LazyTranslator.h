#pragma once

#include <QString>
#include <QTranslator>

#include <atomic>
#include <mutex>

// A translation file read when a text is first asked of it, not when it is
// installed. Every text it ever answers comes from the file, so nothing needs
// retranslating once it is read. Until then it counts as holding texts.
// Safe to ask from several threads at once.
class LazyTranslator : public QTranslator {
public:
    explicit LazyTranslator(QString filePath, QObject *parent = nullptr);

    QString translate(const char *context, const char *sourceText, const char *disambiguation = nullptr,
                      int n = -1) const override;
    bool isEmpty() const override;

    // Whether the file has been read (successfully or not).
    bool isRead() const;

private:
    void readOnce() const;

    const QString m_filePath;
    mutable std::once_flag m_readOnce;
    mutable std::atomic<bool> m_read{false};
    mutable QTranslator m_translation;
};
