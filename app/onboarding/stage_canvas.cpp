#include "app/onboarding/stage_canvas.h"

#include "ui/design/action_theme.h"
#include "ui/design/kept_picture.h"
#include "ui/design/ondrila_color.h"
#include "ui/design/rounded_shape.h"
#include "ui/design/view_environment.h"

#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <optional>

namespace ondrila {

namespace {

QColor withOpacity(QColor color, qreal opacity)
{
    color.setAlphaF(float(color.alphaF() * opacity));
    return color;
}

QColor blend(const QColor& from, const QColor& to, qreal t)
{
    const auto mix = [t](float a, float b) { return float(a + (b - a) * t); };
    return QColor::fromRgbF(mix(from.redF(), to.redF()), mix(from.greenF(), to.greenF()), mix(from.blueF(), to.blueF()),
                            mix(from.alphaF(), to.alphaF()));
}

// Premultiplied components, for interpolating towards clear without greying.
struct Premultiplied {
    float r = 0, g = 0, b = 0, a = 0;
};

Premultiplied premultiplied(const QColor& color)
{
    const float a = color.alphaF();
    return {color.redF() * a, color.greenF() * a, color.blueF() * a, a};
}

} // namespace

StageCanvas::Mesh StageCanvas::mesh(const QColor& tint, Appearance appearance)
{
    const qreal k = appearance == Appearance::dark ? 0.32 : 0.26;
    const QColor clear = Qt::transparent;
    return {
        clear, withOpacity(ActionTheme::edit.tint.resolved(appearance), 0.7 * k), withOpacity(tint, k),
        withOpacity(OndrilaColor::ink.resolved(appearance), 0.5 * k), clear, clear,
        withOpacity(ActionTheme::ask.tint.resolved(appearance), 0.6 * k), clear, withOpacity(tint, 0.8 * k),
    };
}

QImage StageCanvas::meshImage(const Mesh& mesh, QSize size)
{
    std::array<Premultiplied, 9> points;
    for (std::size_t i = 0; i < points.size(); ++i)
        points[i] = premultiplied(mesh[i]);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < size.height(); ++y) {
        const float v = size.height() > 1 ? float(y) / float(size.height() - 1) * 2 : 0;
        const int row = std::min(int(v), 1);
        const float fy = v - float(row);
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const float u = size.width() > 1 ? float(x) / float(size.width() - 1) * 2 : 0;
            const int column = std::min(int(u), 1);
            const float fx = u - float(column);
            const Premultiplied& p00 = points[std::size_t(row * 3 + column)];
            const Premultiplied& p10 = points[std::size_t(row * 3 + column + 1)];
            const Premultiplied& p01 = points[std::size_t((row + 1) * 3 + column)];
            const Premultiplied& p11 = points[std::size_t((row + 1) * 3 + column + 1)];
            const auto at = [&](float Premultiplied::*c) {
                const float top = p00.*c + (p10.*c - p00.*c) * fx;
                const float bottom = p01.*c + (p11.*c - p01.*c) * fx;
                return int(std::lround((top + (bottom - top) * fy) * 255));
            };
            line[x] = qRgba(at(&Premultiplied::r), at(&Premultiplied::g), at(&Premultiplied::b), at(&Premultiplied::a));
        }
    }
    return image;
}

StageCanvas::StageCanvas(DynamicColor tint, QWidget* content, QWidget* parent)
    : QWidget(parent)
    , m_tint(tint)
    , m_previousTint(tint)
    , m_content(content)
{
    setAttribute(Qt::WA_TranslucentBackground);
    m_blend.setStartValue(0.0);
    m_blend.setEndValue(1.0);
    m_blend.setDuration(int(tintDuration.count()));
    m_blend.setEasingCurve(QEasingCurve::InOutQuad);
    connect(&m_blend, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(contentPadding, contentPadding, contentPadding, contentPadding);
    if (content)
        layout->addWidget(content);
}

void StageCanvas::setTint(DynamicColor tint)
{
    if (tint == m_tint)
        return;
    m_previousTint = m_tint;
    m_tint = tint;
    m_blend.stop();
    if (isVisible() && !viewEnvironment(*this).reduceMotion)
        m_blend.start();
    else
        m_previousTint = m_tint;
    update();
}

bool StageCanvas::drawsGradient() const
{
    const ViewEnvironment environment = viewEnvironment(*this);
    return !environment.reduceTransparency && !environment.forcedReduceTransparency;
}

QColor StageCanvas::shownTint() const
{
    const QColor target = m_tint.resolved(*this);
    if (m_blend.state() != QAbstractAnimation::Running)
        return target;
    return blend(m_previousTint.resolved(*this), target, m_blend.currentValue().toReal());
}

void StageCanvas::paintEvent(QPaintEvent*)
{
    const Appearance appearance = appearanceOf(*this);
    const std::optional<QColor> tint = drawsGradient() ? std::optional(shownTint()) : std::nullopt;
    const QString key = QStringLiteral("stage:%1:%2:%3")
                            .arg(int(appearance))
                            .arg(tint ? tint->rgba() : 0, 8, 16)
                            .arg(tint.has_value());
    QPainter painter(this);
    paintKept(painter, key, rect(), [&](QPainter& target) {
        const QRectF bounds = rect();
        const RoundedShape shape = RoundedShape::rounded(cornerRadius);
        target.setRenderHint(QPainter::Antialiasing);
        target.setClipPath(shape.path(bounds));
        target.fillRect(bounds, OndrilaColor::canvas.resolved(appearance));
        if (tint) {
            target.setRenderHint(QPainter::SmoothPixmapTransform);
            const QSize small(std::max(2, width() / gradientScale), std::max(2, height() / gradientScale));
            target.drawImage(bounds, meshImage(mesh(*tint, appearance), small));
        }
        target.setClipping(false);
        strokeInside(target, shape, bounds, withOpacity(OndrilaColor::stroke.resolved(appearance), borderOpacity));
    });
}

} // namespace ondrila
