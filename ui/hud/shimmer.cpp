#include "ui/hud/shimmer.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QWidget>

namespace ondrila {

Shimmer::Shimmer(QWidget& target)
    : QObject(&target)
    , m_target(target)
{
    m_sweep.setStartValue(startPhase);
    m_sweep.setEndValue(endPhase);
    m_sweep.setDuration(sweepMilliseconds);
    m_sweep.setLoopCount(-1);
    connect(&m_sweep, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_phase = value.toReal();
        m_target.update();
    });
}

void Shimmer::setActive(bool active, bool reduceMotion)
{
    const bool show = active && !reduceMotion;
    if (show == m_showing)
        return;
    m_showing = show;
    if (show) {
        m_phase = startPhase;
        m_sweep.start();
    } else {
        m_sweep.stop();
    }
    m_target.update();
}

void Shimmer::paint(QImage& layer, qreal phase)
{
    const qreal width = layer.width() / layer.devicePixelRatio();
    const qreal height = layer.height() / layer.devicePixelRatio();
    // The band is half as wide as the layer and centred on the layer's centre at phase 0.
    const qreal left = width / 4 + phase * width;
    QLinearGradient gradient(left, 0, left + width / 2, 0);
    gradient.setColorAt(0, Qt::transparent);
    gradient.setColorAt(0.5, QColor::fromRgbF(1, 1, 1, 0.75));
    gradient.setColorAt(1, Qt::transparent);

    QPainter painter(&layer);
    painter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    painter.fillRect(QRectF(left, 0, width / 2, height), gradient);
}

} // namespace ondrila
