#pragma once

#include <QGraphicsEffect>

namespace ondrila {

// Draws a widget (with its children) faded, scaled about its bottom centre, blurred and moved
// down, for transitions. At the identity it draws the widget as it is.
class TransformEffect : public QGraphicsEffect {
    Q_OBJECT

public:
    struct Values {
        qreal opacity = 1;
        qreal scaleX = 1;
        qreal scaleY = 1;
        qreal verticalOffset = 0; // points, positive is down
        qreal blurRadius = 0; // points; the edges blur into transparency

        friend bool operator==(const Values&, const Values&) = default;
    };

    explicit TransformEffect(QObject* parent = nullptr);

    const Values& values() const { return m_values; }
    void setValues(const Values& values);

    // from at progress 0, to at 1; beyond them for a spring's overshoot, the opacity kept in 0...1
    // and the blur at 0 or more.
    static Values interpolated(const Values& from, const Values& to, qreal progress);

    QRectF boundingRectFor(const QRectF& rect) const override;

protected:
    void draw(QPainter* painter) override;

private:
    // Opacity and scale, the transform before the blur.
    void fadeAndScale(QPainter& painter, const QPointF& anchor) const;

    Values m_values;
};

} // namespace ondrila
