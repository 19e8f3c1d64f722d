#include "ui/design/key_cap.h"

#include "ui/design/ondrila_color.h"
#include "ui/design/spring.h"
#include "ui/design/text_style.h"
#include "ui/design/view_environment.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace ondrila {

namespace {

constexpr qreal activeScale = 0.94;
constexpr Spring pressSpring {0.18, 0.7};

} // namespace

KeyCap::Metrics KeyCap::metrics(Size size)
{
    switch (size) {
    case Size::small:
        return {5, textPixelSize(TextStyle::caption), 5, 1, 18};
    case Size::regular:
        return {7, textPixelSize(TextStyle::callout), 8, 4, 30};
    case Size::large:
        return {10, textPixelSize(TextStyle::title3), 12, 7, 44};
    }
    return metrics(Size::regular);
}

KeyCap::KeyCap(Data data, QWidget* parent)
    : QWidget(parent)
    , m_data(std::move(data))
{
    setAttribute(Qt::WA_TranslucentBackground);
    m_scale = targetScale();
    connect(&m_scaleAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_scale = value.toReal();
        update();
    });
    updateAccessibility();
}

void KeyCap::setData(Data data)
{
    const bool activeChanged = data.isActive != m_data.isActive;
    const bool sizeChanged = data.size != m_data.size || data.label != m_data.label;
    m_data = std::move(data);
    updateAccessibility();
    if (sizeChanged)
        updateGeometry();

    if (activeChanged) {
        m_scaleAnimation.stop();
        if (viewEnvironment(*this).reduceMotion) {
            m_scale = targetScale();
        } else {
            const Motion motion = springMotion<pressSpring>();
            m_scaleAnimation.setDuration(int(motion.duration.count()));
            m_scaleAnimation.setEasingCurve(motion.curve);
            m_scaleAnimation.setStartValue(m_scale);
            m_scaleAnimation.setEndValue(targetScale());
            m_scaleAnimation.start();
        }
    }
    update();
}

qreal KeyCap::targetScale() const
{
    return m_data.isActive && !viewEnvironment(*this).reduceMotion ? activeScale : 1.0;
}

QFont KeyCap::labelFont() const
{
    QFont f = font();
    f.setPixelSize(metrics(m_data.size).fontPixelSize);
    f.setWeight(QFont::DemiBold);
    return f;
}

QSize KeyCap::sizeHint() const
{
    const Metrics m = metrics(m_data.size);
    const QFontMetricsF fm(labelFont());
    const qreal width = std::max(m.minWidth, fm.horizontalAdvance(m_data.label) + 2 * m.horizontal);
    const qreal height = fm.height() + 2 * m.vertical;
    return QSize(int(std::ceil(width)), int(std::ceil(height)));
}

QSize KeyCap::minimumSizeHint() const
{
    return sizeHint();
}

void KeyCap::paintEvent(QPaintEvent*)
{
    const Metrics m = metrics(m_data.size);
    const Appearance appearance = appearanceOf(*this);
    const bool active = m_data.isActive;

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre = QRectF(rect()).center();
    painter.translate(centre);
    painter.scale(m_scale, m_scale);
    painter.translate(-centre);

    const QRectF bounds = rect();
    QPainterPath shape;
    shape.addRoundedRect(bounds, m.radius, m.radius);
    painter.fillPath(shape, active ? m_data.theme.tint.resolved(appearance)
                                   : OndrilaColor::fill.resolved(appearance));

    // A 1-point border drawn inside the edge.
    QPainterPath border;
    border.addRoundedRect(bounds.adjusted(0.5, 0.5, -0.5, -0.5), m.radius - 0.5, m.radius - 0.5);
    painter.strokePath(border, QPen(active ? m_data.theme.tint.resolved(appearance)
                                           : OndrilaColor::primary(palette(), 0.28),
                                    1));

    painter.setFont(labelFont());
    painter.setPen(active ? m_data.theme.onTint.resolved(appearance) : OndrilaColor::primary(palette()));
    painter.drawText(bounds, Qt::AlignCenter | Qt::TextSingleLine, m_data.label);
}

void KeyCap::updateAccessibility()
{
    setAccessibleName(tr("%1 key").arg(m_data.label));
    setAccessibleDescription(m_data.isActive ? tr("Pressed") : QString());
}

} // namespace ondrila
