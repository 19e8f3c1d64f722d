#pragma once

#include <QVariantAnimation>

#include <chrono>

class QColor;
class QPainter;
class QRectF;
class QWidget;

namespace ondrila {

// The turning arc a chip shows while its action runs: three quarters of a circle, one turn a
// second; other controls give their own period and line width.
class ChipSpinner {
public:
    // Repaints `owner` as it turns.
    explicit ChipSpinner(QWidget& owner, std::chrono::milliseconds period = std::chrono::seconds(1),
                         qreal lineWidth = 1.5);

    void setRunning(bool running);
    void paint(QPainter& painter, const QRectF& arc, const QColor& color) const;

    bool isRunning() const { return m_degrees.state() == QAbstractAnimation::Running; }

private:
    QVariantAnimation m_degrees;
    qreal m_lineWidth;
};

} // namespace ondrila
