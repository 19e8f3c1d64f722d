#include "ui/hud/loading_fill.h"

#include "ui/design/ondrila_color.h"
#include "ui/design/symbol_icon.h"
#include "ui/design/view_environment.h"
#include "ui/hud/accessibility_hidden.h"
#include "ui/hud/symbol_effect.h"

#include <QPainter>
#include <QPainterPath>

namespace ondrila {

namespace {

constexpr int fillSymbolSize = 15;
constexpr int replaceDuration = 200;

// The dark symbol of the inverse style: a grey of white level 0.04.
QColor inverseSymbolColor()
{
    return QColor::fromRgbF(0.04f, 0.04f, 0.04f);
}

// Black mixed 30 % toward the tint.
QColor darkenedTint(const QColor& tint)
{
    return QColor::fromRgbF(tint.redF() * 0.3f, tint.greenF() * 0.3f, tint.blueF() * 0.3f);
}

} // namespace

LoadingFill::LoadingFill(Data data, const Clock& clock, QWidget* parent)
    : QWidget(parent)
    , m_data(std::move(data))
    , m_clock(clock)
    , m_effectStart(clock.now())
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hideFromAccessibility(*this);
    m_frameTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_frameTimer, &QTimer::timeout, this, [this] {
        updateFrameTimer();
        update();
    });
    m_replace.setStartValue(0.0);
    m_replace.setEndValue(1.0);
    m_replace.setDuration(replaceDuration);
    connect(&m_replace, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    updateFrameTimer();
}

void LoadingFill::setData(Data data)
{
    const QString previous = symbol();
    m_data = std::move(data);
    if (symbol() != previous) {
        m_previousSymbol = previous;
        m_effectStart = m_clock.now();
        m_replace.stop();
        if (isVisible())
            m_replace.start();
    }
    updateFrameTimer();
    update();
}

QString LoadingFill::symbol() const
{
    return m_data.symbol.isEmpty() ? m_data.theme.symbol.toString() : m_data.symbol;
}

bool LoadingFill::symbolPulses() const
{
    return !reduceMotion() && symbol() == m_data.theme.symbol;
}

bool LoadingFill::reduceMotion() const
{
    return viewEnvironment(*this).reduceMotion;
}

qreal LoadingFill::bandWidth() const
{
    auto now = m_clock.now();
    const auto start = m_data.progress.startedAt;
    if (reduceMotion() && now > start)
        now = start + (now - start) / reducedMotionInterval * reducedMotionInterval;
    return width() * m_data.progress.fraction(now);
}

void LoadingFill::updateFrameTimer()
{
    if (!isVisible() || m_data.progress.isFinished(m_clock.now())) {
        m_frameTimer.stop();
        return;
    }
    const auto interval = reduceMotion() ? reducedMotionInterval : frameInterval;
    if (!m_frameTimer.isActive() || m_frameTimer.intervalAsDuration() != interval)
        m_frameTimer.start(interval);
}

void LoadingFill::showEvent(QShowEvent*)
{
    updateFrameTimer();
}

void LoadingFill::hideEvent(QHideEvent*)
{
    m_frameTimer.stop();
}

QSize LoadingFill::sizeHint() const
{
    return QSize(fillSymbolSize * 2, fillSymbolSize * 2);
}

void LoadingFill::drawSymbol(QPainter& painter, const QColor& color) const
{
    const QRectF target(QRectF(rect()).center() - QPointF(fillSymbolSize, fillSymbolSize) / 2,
                        QSizeF(fillSymbolSize, fillSymbolSize));
    const qreal ratio = devicePixelRatioF();
    const QSize size(fillSymbolSize, fillSymbolSize);
    const qreal fade = m_replace.state() == QAbstractAnimation::Running ? m_replace.currentValue().toReal() : 1.0;

    painter.save();
    if (fade < 1) {
        painter.setOpacity(1 - fade);
        painter.drawPixmap(target.topLeft(), symbolPixmap(m_previousSymbol, size, color, ratio));
        painter.setOpacity(fade);
    }
    const QPixmap current = symbolPixmap(symbol(), size, color, ratio);
    if (symbolPulses() && m_frameTimer.isActive()) {
        const SymbolEffect effect = m_data.theme.symbol == ActionTheme::dictate.symbol
            ? SymbolEffect::variableColor
            : SymbolEffect::breathe;
        const double seconds = std::chrono::duration<double>(m_clock.now() - m_effectStart).count();
        drawSymbolWithEffect(painter, target, current, effect, seconds);
    } else {
        painter.drawPixmap(target.topLeft(), current);
    }
    painter.restore();
}

void LoadingFill::paintEvent(QPaintEvent*)
{
    const Appearance appearance = appearanceOf(*this);
    const bool tinted = m_data.theme.loading == ActionTheme::LoadingStyle::tinted;
    const QColor tint = m_data.theme.tint.resolved(appearance);

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath capsule;
    capsule.addRoundedRect(rect(), height() / 2.0, height() / 2.0);
    painter.setClipPath(capsule);
    drawSymbol(painter, tinted ? tint : OndrilaColor::primary(palette()));

    const qreal band = bandWidth();
    const QRectF bandRect(isRightToLeft() ? width() - band : 0, 0, band, height());
    painter.setClipRect(bandRect, Qt::IntersectClip);
    painter.fillRect(rect(), Qt::white);
    drawSymbol(painter, tinted ? darkenedTint(tint) : inverseSymbolColor());
}

} // namespace ondrila
