#pragma once

#include <QVariantAnimation>

class QColor;
class QPainter;
class QRectF;
class QWidget;

namespace ondrila {

// The turning arc a chip shows while its action runs: one turn a second.
class ChipSpinner {
public:
    // Repaints `owner` as it turns.
    explicit ChipSpinner(QWidget& owner);

    void setRunning(bool running);
    void paint(QPainter& painter, const QRectF& arc, const QColor& color) const;

private:
    QVariantAnimation m_degrees;
};

} // namespace ondrila
