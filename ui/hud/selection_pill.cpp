#include "ui/hud/selection_pill.h"

#include "ui/design/action_theme.h"
#include "ui/design/glass_look.h"
#include "ui/design/rounded_shape.h"
#include "ui/design/spring.h"
#include "ui/design/symbol_icon.h"
#include "ui/design/view_environment.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace ondrila {

namespace {

QColor mix(const QColor& from, const QColor& to, qreal amount)
{
    const auto blend = [amount](qreal a, qreal b) { return a + (b - a) * amount; };
    return QColor::fromRgbF(float(blend(from.redF(), to.redF())), float(blend(from.greenF(), to.greenF())),
                            float(blend(from.blueF(), to.blueF())), float(blend(from.alphaF(), to.alphaF())));
}

} // namespace

SelectionPill::SelectionPill(std::function<void()> action, QWidget* parent)
    : QAbstractButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(areaSize);
    const QString name = tr("Ondrila Quick Actions");
    setToolTip(name);
    setAccessibleName(name);
    connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] {
        if (action)
            action();
    });
    connect(&m_hoverAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_hover = value.toReal();
        update();
        Q_EMIT shapeChanged();
    });
}

QSize SelectionPill::sizeHint() const
{
    return areaSize;
}

bool SelectionPill::reduceMotion() const
{
    return viewEnvironment(*this).reduceMotion;
}

QRectF SelectionPill::capsuleRect() const
{
    const qreal scale = reduceMotion() ? 1.0 : 1.0 + (hoverScale - 1.0) * m_hover;
    const QSizeF size = QSizeF(pillSize) * scale;
    return QRectF(QRectF(rect()).center() - QPointF(size.width(), size.height()) / 2, size);
}

QPainterPath SelectionPill::shape() const
{
    return RoundedShape::capsule().path(capsuleRect());
}

QColor SelectionPill::symbolColor() const
{
    return mix(OndrilaColor::primary(palette()), ActionTheme::edit.tint.resolved(*this),
               std::clamp(m_hover, 0.0, 1.0));
}

bool SelectionPill::hitButton(const QPoint& pos) const
{
    const QSizeF size(pillSize);
    const QRectF pill(QRectF(rect()).center() - QPointF(size.width(), size.height()) / 2, size);
    return RoundedShape::capsule().path(pill).contains(QPointF(pos) + QPointF(0.5, 0.5));
}

void SelectionPill::enterEvent(QEnterEvent* event)
{
    QAbstractButton::enterEvent(event);
    setHovering(true);
}

void SelectionPill::leaveEvent(QEvent* event)
{
    QAbstractButton::leaveEvent(event);
    setHovering(false);
}

void SelectionPill::setHovering(bool hovering)
{
    if (hovering == m_hovering)
        return;
    m_hovering = hovering;
    const Motion motion = standardMotion(reduceMotion());
    m_hoverAnimation.stop();
    m_hoverAnimation.setDuration(int(motion.duration.count()));
    m_hoverAnimation.setEasingCurve(motion.curve);
    m_hoverAnimation.setStartValue(m_hover);
    m_hoverAnimation.setEndValue(hovering ? 1.0 : 0.0);
    m_hoverAnimation.start();
}

void SelectionPill::paintEvent(QPaintEvent*)
{
    const Appearance appearance = appearanceOf(*this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF pill = capsuleRect();
    paintGlass(painter, RoundedShape::capsule().path(pill), glassPaint(glassLook(viewEnvironment(*this)), appearance));

    const qreal scale = pill.height() / pillSize.height();
    const QSizeF symbol = QSizeF(symbolPixelSize, symbolPixelSize) * scale;
    const QRectF target(pill.center() - QPointF(symbol.width(), symbol.height()) / 2, symbol);
    const QPixmap pixmap = symbolPixmap(QStringLiteral("sparkles"), target.size().toSize(),
                                        symbolColor(), devicePixelRatioF());
    painter.drawPixmap(target, pixmap, QRectF(pixmap.rect()));
}

} // namespace ondrila
