#include "ui/hud/hud_state_pill.h"

#include "ui/design/ondrila_color.h"
#include "ui/design/symbol_icon.h"
#include "ui/design/text_style.h"
#include "ui/design/view_environment.h"
#include "ui/hud/symbol_effect.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace ondrila {

namespace {

constexpr int iconSize = 15;

} // namespace

HUDStatePill::HUDStatePill(Data data, QWidget* parent)
    : QWidget(parent)
    , m_data(std::move(data))
    , m_shimmer(*this)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    const double cycle = symbolEffectCycleSeconds(SymbolEffect::variableColor);
    m_symbolEffect.setStartValue(0.0);
    m_symbolEffect.setEndValue(cycle);
    m_symbolEffect.setDuration(int(cycle * 1000));
    m_symbolEffect.setLoopCount(-1);
    connect(&m_symbolEffect, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    setData(m_data);
}

void HUDStatePill::setData(Data data)
{
    m_data = std::move(data);
    const QString detail = quotedDetail();
    setAccessibleName(detail.isEmpty() ? statusText() : statusText() + u' ' + detail);
    updateEffects();
    updateGeometry();
    update();
}

QString HUDStatePill::statusText() const
{
    switch (m_data.kind) {
    case Kind::done:
        return m_data.text;
    case Kind::listening:
        return tr("Listening");
    case Kind::transcribing:
        return tr("Transcribing");
    case Kind::thinking:
        return tr("Thinking");
    }
    return {};
}

QString HUDStatePill::quotedDetail() const
{
    if (!m_data.detail)
        return {};
    return tr("“%1”").arg(*m_data.detail);
}

bool HUDStatePill::reduceMotion() const
{
    return viewEnvironment(*this).reduceMotion;
}

bool HUDStatePill::isShimmering() const
{
    return m_shimmer.isShowing() && !reduceMotion();
}

void HUDStatePill::updateEffects()
{
    const bool motion = !reduceMotion();
    m_shimmer.setActive(m_data.kind == Kind::transcribing || m_data.kind == Kind::thinking, !motion);
    if (m_data.kind == Kind::listening && motion) {
        if (m_symbolEffect.state() != QAbstractAnimation::Running)
            m_symbolEffect.start();
    } else {
        m_symbolEffect.stop();
    }
}

void HUDStatePill::showEvent(QShowEvent*)
{
    updateEffects();
}

QFont HUDStatePill::rowFont() const
{
    return textFont(font(), TextStyle::callout, QFont::Medium);
}

QString HUDStatePill::symbolName() const
{
    switch (m_data.kind) {
    case Kind::done:
        return QStringLiteral("checkmark.circle.fill");
    case Kind::listening:
        return QStringLiteral("mic.fill");
    case Kind::transcribing:
        return QStringLiteral("waveform");
    case Kind::thinking:
        return QStringLiteral("sparkles");
    }
    return {};
}

QColor HUDStatePill::symbolColor() const
{
    switch (m_data.kind) {
    case Kind::done:
        return OndrilaColor::green.resolved(*this);
    case Kind::listening:
        return OndrilaColor::primary(palette());
    case Kind::transcribing:
    case Kind::thinking:
        break;
    }
    return foreground(palette(), ForegroundStyle::secondary);
}

QSize HUDStatePill::sizeHint() const
{
    const QFontMetricsF metrics(rowFont());
    qreal width = iconSize + spacing + metrics.horizontalAdvance(statusText());
    if (m_data.detail)
        width += spacing + std::min<qreal>(detailMaxWidth, metrics.horizontalAdvance(quotedDetail()));
    return QSize(int(std::ceil(width)), int(std::ceil(std::max<qreal>(iconSize, metrics.height()))));
}

void HUDStatePill::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setFont(rowFont());
    const QFontMetricsF metrics(rowFont());
    const qreal middle = height() / 2.0;

    const QRectF icon(0, middle - iconSize / 2.0, iconSize, iconSize);
    const QPixmap symbol = symbolPixmap(symbolName(), QSize(iconSize, iconSize), symbolColor(),
                                        devicePixelRatioF());
    if (m_symbolEffect.state() == QAbstractAnimation::Running && !reduceMotion()) {
        drawSymbolWithEffect(painter, icon, symbol, SymbolEffect::variableColor,
                             m_symbolEffect.currentValue().toDouble());
    } else {
        painter.drawPixmap(icon.topLeft(), symbol);
    }

    // The status text, through a layer so that the shimmer lands on its glyphs only.
    qreal x = icon.right() + spacing;
    const QString status = statusText();
    const qreal statusWidth = std::min<qreal>(metrics.horizontalAdvance(status), width() - x);
    const QRectF statusRect(x, 0, std::max<qreal>(statusWidth, 0), height());
    if (isShimmering() && statusRect.width() > 0) {
        const qreal ratio = devicePixelRatioF();
        QImage layer((statusRect.size() * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        layer.setDevicePixelRatio(ratio);
        layer.fill(Qt::transparent);
        QPainter layerPainter(&layer);
        layerPainter.setFont(rowFont());
        layerPainter.setPen(OndrilaColor::primary(palette()));
        layerPainter.drawText(QRectF(QPointF(), statusRect.size()),
                              Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, status);
        layerPainter.end();
        Shimmer::paint(layer, m_shimmer.phase());
        painter.drawImage(statusRect.topLeft(), layer);
    } else {
        painter.setPen(OndrilaColor::primary(palette()));
        painter.drawText(statusRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, status);
    }

    if (m_data.detail) {
        x = statusRect.right() + spacing;
        const qreal available = std::min<qreal>(detailMaxWidth, width() - x);
        const QString shown = metrics.elidedText(quotedDetail(), Qt::ElideRight, std::max<qreal>(available, 0));
        painter.setPen(foreground(palette(), ForegroundStyle::secondary));
        painter.drawText(QRectF(x, 0, std::max<qreal>(available, 0), height()),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
    }
}

} // namespace ondrila
