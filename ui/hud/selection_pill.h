#pragma once

#include <QAbstractButton>
#include <QPainterPath>
#include <QVariantAnimation>

#include <functional>

namespace ondrila {

// A small glass capsule with a sparkle, shown beside selected text in another application; a
// click anywhere in the capsule offers the Quick Actions for it. On hover the symbol takes the
// Edit tint and the capsule grows to 108 % (it only changes colour under Reduce Motion), with
// the standard spring or the reduced-motion fade. The widget leaves room around the capsule for
// the growth.
class SelectionPill : public QAbstractButton {
    Q_OBJECT

public:
    static constexpr QSize pillSize {40, 30};
    static constexpr QSize areaSize {44, 34};
    static constexpr qreal hoverScale = 1.08;
    static constexpr int symbolPixelSize = 14;

    explicit SelectionPill(std::function<void()> action, QWidget* parent = nullptr);

    bool isHovering() const { return m_hovering; }
    // The capsule as drawn now, grown while hovered.
    QRectF capsuleRect() const;
    // That capsule's outline.
    QPainterPath shape() const;
    // The symbol's colour now.
    QColor symbolColor() const;
    // Exposed so that tests can drive the hover change.
    QVariantAnimation& hoverAnimation() { return m_hoverAnimation; }

    QSize sizeHint() const override;

Q_SIGNALS:
    void shapeChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void setHovering(bool hovering);
    bool reduceMotion() const;

    bool m_hovering = false;
    qreal m_hover = 0; // 0 at rest, 1 hovered
    QVariantAnimation m_hoverAnimation;
};

} // namespace ondrila
