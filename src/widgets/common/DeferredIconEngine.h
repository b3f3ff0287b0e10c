#pragma once

#include <QIcon>
#include <QIconEngine>

#include <functional>
#include <memory>

// An icon made only when it is first drawn or measured: until then it holds
// the way to make it, so that an icon a window builds but seldom shows costs
// nothing at start-up. Its clones share what has been made.
class DeferredIconEngine : public QIconEngine {
public:
    explicit DeferredIconEngine(std::function<QIcon()> make);

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    QString iconName() override;
    bool isNull() override;
    QString key() const override;
    QIconEngine *clone() const override;

private:
    struct Shared {
        std::function<QIcon()> make;
        std::unique_ptr<QIcon> icon; // once made
    };
    explicit DeferredIconEngine(std::shared_ptr<Shared> shared);
    const QIcon &icon();

    std::shared_ptr<Shared> m_shared;
};
