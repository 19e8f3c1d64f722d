#include "ui/hud/waveform_view.h"

#include "ui/design/view_environment.h"
#include "ui/hud/accessibility_hidden.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace ondrila {

namespace {

constexpr int levelDuration = 90;
constexpr int activationDuration = 250;

} // namespace

WaveformView::WaveformView(Data data, QWidget* parent)
    : QWidget(parent)
    , m_data(std::move(data))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hideFromAccessibility(*this);
    m_shown = targetHeights();
    m_animation.setStartValue(0.0);
    m_animation.setEndValue(1.0);
    connect(&m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        const qreal t = value.toReal();
        const std::vector<qreal> target = targetHeights();
        for (std::size_t i = 0; i < m_shown.size() && i < m_from.size(); ++i)
            m_shown[i] = m_from[i] + (target[i] - m_from[i]) * t;
        update();
    });
}

void WaveformView::setData(Data data)
{
    const bool activationChanged = data.isActive != m_data.isActive;
    const bool resized = data.levels.levels.size() != m_data.levels.levels.size()
        || data.height != m_data.height || data.barWidth != m_data.barWidth
        || data.spacing != m_data.spacing;
    m_data = std::move(data);
    if (resized)
        updateGeometry();

    m_animation.stop();
    if (resized || !isVisible() || viewEnvironment(*this).reduceMotion) {
        m_shown = targetHeights();
        update();
        return;
    }
    m_from = m_shown;
    m_animation.setDuration(activationChanged ? activationDuration : levelDuration);
    m_animation.setEasingCurve(activationChanged ? QEasingCurve::OutCubic : QEasingCurve::Linear);
    m_animation.start();
}

qreal WaveformView::naturalWidth(const Data& data)
{
    const auto n = qreal(data.levels.levels.size());
    return n == 0 ? 0 : n * data.barWidth + (n - 1) * data.spacing;
}

qreal WaveformView::barHeight(const Data& data, float level)
{
    if (!data.isActive)
        return data.barWidth;
    return std::max(data.barWidth, data.height * double(level));
}

std::vector<qreal> WaveformView::targetHeights() const
{
    std::vector<qreal> heights;
    heights.reserve(m_data.levels.levels.size());
    for (float level : m_data.levels.levels)
        heights.push_back(barHeight(m_data, level));
    return heights;
}

std::vector<QRectF> WaveformView::barRects() const
{
    std::vector<QRectF> rects;
    rects.reserve(m_shown.size());
    const QRectF bounds = rect();
    qreal x = bounds.center().x() - naturalWidth(m_data) / 2;
    for (qreal h : m_shown) {
        rects.emplace_back(x, bounds.center().y() - h / 2, m_data.barWidth, h);
        x += m_data.barWidth + m_data.spacing;
    }
    return rects;
}

QSize WaveformView::sizeHint() const
{
    return QSize(int(std::ceil(naturalWidth(m_data))), int(std::ceil(m_data.height)));
}

void WaveformView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_data.tint.resolved(*this));
    const qreal radius = m_data.barWidth / 2;
    for (const QRectF& bar : barRects())
        painter.drawRoundedRect(bar, radius, radius);
}

} // namespace ondrila
