#include "ui/design/keyboard_corner.h"

#include "ui/design/accessible_role.h"
#include "ui/design/ondrila_color.h"
#include "ui/design/rounded_shape.h"
#include "ui/design/spring.h"
#include "ui/design/text_style.h"
#include "ui/design/view_environment.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace ondrila {

namespace {

constexpr Spring cornerPressSpring {0.18, 0.75};
constexpr qreal pressedScale = 0.95;
constexpr qreal fadeMargin = 0.3; // units the fade's box reaches beyond the plate
constexpr qreal keyRadius = 0.16; // units
constexpr qreal plateRadius = 0.3; // units
constexpr qreal legendSize = 0.2; // units
constexpr qreal legendInset = 0.12; // units
constexpr qreal glowRadius = 0.3; // units
constexpr qreal glowOpacity = 0.45;
constexpr qreal plateOpacity = 0.05;
constexpr qreal blankOpacity = 0.04;
constexpr qreal highlightedOpacity = 0.08;

std::vector<KeyboardCorner::RowKey> blanks(qreal first, int count)
{
    std::vector<KeyboardCorner::RowKey> keys;
    if (first > 0)
        keys.push_back({std::nullopt, first, {}});
    for (int i = 0; i < count; ++i)
        keys.push_back({std::nullopt, 1, {}});
    return keys;
}

} // namespace

std::optional<KeyboardCorner::Key> KeyboardCorner::keyFromKeyCode(quint16 keyCode)
{
    switch (keyCode) {
    case 55:
        return Key::leftCommand;
    case 58:
        return Key::leftOption;
    case 59:
        return Key::control;
    case 61:
        return Key::rightOption;
    case 62:
        return Key::rightControl;
    case 63:
        return Key::fn;
    default:
        return std::nullopt;
    }
}

std::vector<KeyboardCorner::RowKey> KeyboardCorner::row(int index)
{
    switch (index) {
    case 0:
        return blanks(1.5, 10);
    case 1:
        return blanks(1.8, 10); // 0.3 units wider than the row: its last key is cut
    case 2: {
        std::vector<RowKey> keys {{Key::shift, 2.3, QStringLiteral("shift")}};
        const std::vector<RowKey> rest = blanks(0, 9);
        keys.insert(keys.end(), rest.begin(), rest.end());
        return keys;
    }
    case 3:
        return {
            {Key::control, 1, QStringLiteral("ctrl")},
            {Key::fn, 1, QStringLiteral("fn")},
            {Key::leftCommand, 1, QStringLiteral("super")},
            {Key::leftOption, 1.25, QStringLiteral("alt")},
            {Key::space, 5, QString()},
            {Key::rightOption, 1.25, QStringLiteral("alt")},
            {Key::rightControl, 1, QStringLiteral("ctrl")},
        };
    default:
        return {};
    }
}

qreal KeyboardCorner::keyWidth(qreal units, qreal unit)
{
    return units * unit + std::floor(units - 1) * gap(unit);
}

qreal KeyboardCorner::keysWidth(const std::vector<RowKey>& keys, qreal unit)
{
    qreal width = 0;
    for (const RowKey& key : keys)
        width += keyWidth(key.units, unit);
    return keys.empty() ? 0 : width + qreal(keys.size() - 1) * gap(unit);
}

QSizeF KeyboardCorner::plateSize(qreal unit)
{
    const qreal inset = plateInset(unit);
    return {rowWidth(unit) + 2 * inset, 4 * unit + 3 * gap(unit) + 2 * inset};
}

KeyboardCorner::KeyLook KeyboardCorner::keyLook(bool highlighted, bool pressed, bool reduceMotion)
{
    using Fill = KeyLook::Fill;
    using Legend = KeyLook::Legend;
    return {
        pressed ? Fill::tint : highlighted ? Fill::highlighted : Fill::resting,
        pressed ? Legend::onTint : highlighted ? Legend::primary : Legend::secondary,
        highlighted ? 2.0 : 1.0,
        highlighted || pressed,
        pressed,
        pressed && !reduceMotion ? pressedScale : 1.0,
        highlighted,
    };
}

bool KeyboardCorner::fadesTowardLeading(const std::set<Key>& highlighted)
{
    return highlighted.contains(Key::rightOption) || highlighted.contains(Key::rightControl);
}

QString KeyboardCorner::accessibleValue(const std::set<Key>& pressed)
{
    return pressed.empty() ? tr("No key pressed") : tr("Key pressed");
}

KeyboardCorner::KeyboardCorner(Data data, QWidget* parent)
    : QWidget(parent)
    , m_data(std::move(data))
    , m_press(*this, 1, springMotion<cornerPressSpring>())
{
    setAccessibleRole(*this, QAccessible::Graphic);
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(tr("Keyboard"));
    setAccessibleDescription(accessibleValue(m_data.pressed));
}

void KeyboardCorner::setData(Data data)
{
    const bool pressedChanged = data.pressed != m_data.pressed;
    const bool unitChanged = data.unit != m_data.unit;
    std::map<Key, qreal> current;
    for (const RowKey& key : row(3))
        current[*key.key] = keyScale(*key.key);
    current[Key::shift] = keyScale(Key::shift);

    m_data = std::move(data);
    setAccessibleDescription(accessibleValue(m_data.pressed));
    if (unitChanged)
        updateGeometry();
    if (pressedChanged) {
        if (viewEnvironment(*this).reduceMotion) {
            m_fromScale.clear();
            m_press.jumpTo(1);
        } else {
            m_fromScale = std::move(current);
            m_press.jumpTo(0);
            m_press.animateTo(1);
        }
    }
    update();
}

qreal KeyboardCorner::targetScale(Key key) const
{
    return keyLook(m_data.highlighted.contains(key), m_data.pressed.contains(key), viewEnvironment(*this).reduceMotion)
        .scale;
}

qreal KeyboardCorner::keyScale(Key key) const
{
    const qreal target = targetScale(key);
    const auto from = m_fromScale.find(key);
    if (from == m_fromScale.end())
        return target;
    return from->second + (target - from->second) * m_press.value();
}

QSize KeyboardCorner::sizeHint() const
{
    return plateSize(m_data.unit).toSize();
}

QSize KeyboardCorner::minimumSizeHint() const
{
    return sizeHint();
}

// The plate and its keys on an image reaching fadeMargin units beyond the plate, faded toward
// the trailing (or leading) edge and toward the top.
QImage KeyboardCorner::drawing() const
{
    const qreal u = m_data.unit;
    const qreal g = gap(u);
    const qreal margin = fadeMargin * u;
    const QSizeF plate = plateSize(u);
    const qreal ratio = devicePixelRatioF();
    QImage image((QSizeF(plate.width() + 2 * margin, plate.height() + 2 * margin) * ratio).toSize(),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);

    const Appearance appearance = appearanceOf(*this);
    const QColor tint = m_data.theme.tint.resolved(appearance);
    const QColor onTint = m_data.theme.onTint.resolved(appearance);
    const QColor stroke = OndrilaColor::stroke.resolved(appearance);
    const RoundedShape keyShape = RoundedShape::rounded(keyRadius * u);
    const bool reduceMotion = viewEnvironment(*this).reduceMotion;

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(margin, margin);
    painter.fillPath(RoundedShape::rounded(plateRadius * u).path(QRectF(QPointF(), plate)),
                     OndrilaColor::primary(palette(), plateOpacity));

    const auto drawBlank = [&](const QRectF& rect) {
        painter.fillPath(keyShape.path(rect), OndrilaColor::primary(palette(), blankOpacity));
        strokeInside(painter, keyShape, rect, stroke);
    };
    const auto drawBlanks = [&](const std::vector<RowKey>& keys, QPointF at, const QRectF& clip) {
        painter.save();
        painter.setClipRect(clip);
        for (const RowKey& key : keys) {
            const qreal width = keyWidth(key.units, u);
            drawBlank(QRectF(at, QSizeF(width, u)));
            at.rx() += width + g;
        }
        painter.restore();
    };

    struct Lettered {
        QRectF rect;
        RowKey key;
    };
    std::vector<Lettered> lettered;
    const qreal inset = plateInset(u);
    const qreal width = rowWidth(u);
    for (int index = 0; index < 4; ++index) {
        const qreal y = inset + index * (u + g);
        const std::vector<RowKey> keys = row(index);
        if (index < 2) {
            drawBlanks(keys, QPointF(inset, y), QRectF(inset, y, width, u));
            continue;
        }
        qreal x = inset;
        for (const RowKey& key : keys) {
            if (!key.key)
                break;
            const qreal keyWidthNow = keyWidth(key.units, u);
            lettered.push_back({QRectF(x, y, keyWidthNow, u), key});
            x += keyWidthNow + g;
        }
        if (index == 2) {
            const std::vector<RowKey> rest(keys.begin() + 1, keys.end());
            drawBlanks(rest, QPointF(x, y), QRectF(x, y, width - 2.3 * u - 2 * g, u));
        }
    }

    // Highlighted keys last, so that their borders lie above their neighbours.
    std::stable_partition(lettered.begin(), lettered.end(),
                          [&](const Lettered& item) { return !m_data.highlighted.contains(*item.key.key); });
    QFont legendFont = font();
    legendFont.setPixelSize(std::max(1, int(std::lround(legendSize * u))));
    legendFont.setWeight(QFont::Medium);
    for (const Lettered& item : lettered) {
        const Key key = *item.key.key;
        const KeyLook look = keyLook(m_data.highlighted.contains(key), m_data.pressed.contains(key), reduceMotion);
        painter.save();
        const QPointF centre = item.rect.center();
        const qreal scale = keyScale(key);
        painter.translate(centre);
        painter.scale(scale, scale);
        painter.translate(-centre);

        if (look.glows) {
            // A soft light around the key: rings fading out over the glow's radius.
            constexpr int rings = 8;
            QColor light = tint;
            light.setAlphaF(float(glowOpacity / rings * 1.5));
            for (int ring = rings; ring >= 1; --ring) {
                const qreal spread = glowRadius * u * ring / rings;
                painter.fillPath(RoundedShape::rounded(keyRadius * u + spread)
                                     .path(item.rect.adjusted(-spread, -spread, spread, spread)),
                                 light);
            }
        }
        QColor fill = tint;
        if (look.fill == KeyLook::Fill::highlighted)
            fill = OndrilaColor::primary(palette(), highlightedOpacity);
        else if (look.fill == KeyLook::Fill::resting)
            fill = OndrilaColor::primary(palette(), blankOpacity);
        painter.fillPath(keyShape.path(item.rect), fill);
        strokeInside(painter, keyShape, item.rect, look.borderTinted ? tint : stroke, look.borderWidth);

        if (!item.key.legend.isEmpty()) {
            const QRectF area = item.rect.adjusted(legendInset * u, legendInset * u, -legendInset * u, -legendInset * u);
            QFont fitted = legendFont;
            const qreal natural = QFontMetricsF(legendFont).horizontalAdvance(item.key.legend);
            if (natural > area.width())
                fitted.setPixelSize(std::max(1, int(legendFont.pixelSize() * std::max(0.6, area.width() / natural))));
            painter.setFont(fitted);
            painter.setPen(look.legend == KeyLook::Legend::onTint    ? onTint
                           : look.legend == KeyLook::Legend::primary ? foreground(palette(), ForegroundStyle::primary)
                                                                     : foreground(palette(), ForegroundStyle::secondary));
            painter.drawText(area, Qt::AlignLeft | Qt::AlignBottom | Qt::TextSingleLine, item.key.legend);
        }
        painter.restore();
    }
    painter.end();

    // The fades keep the colours and take away coverage.
    QPainter mask(&image);
    mask.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    const QSizeF box = QSizeF(image.size()) / ratio;
    const bool leading = fadesTowardLeading(m_data.highlighted);
    QLinearGradient side(leading ? box.width() : 0, 0, leading ? 0 : box.width(), 0);
    side.setColorAt(0, Qt::black);
    side.setColorAt(0.72, Qt::black);
    side.setColorAt(1, Qt::transparent);
    mask.fillRect(QRectF(QPointF(), box), side);
    QLinearGradient top(0, 0, 0, box.height());
    top.setColorAt(0, Qt::transparent);
    top.setColorAt(0.35, Qt::black);
    mask.fillRect(QRectF(QPointF(), box), top);
    return image;
}

void KeyboardCorner::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const qreal margin = fadeMargin * m_data.unit;
    painter.drawImage(QPointF(-margin, -margin), drawing());
}

} // namespace ondrila
