#include "ui/hud/recording_hud.h"

#include "core/session/recording_limit.h"
#include "ui/design/spring.h"
#include "ui/design/view_environment.h"
#include "ui/hud/hud_capsule.h"
#include "ui/hud/hud_texts.h"
#include "ui/hud/soft_shadow.h"

#include <QGraphicsOpacityEffect>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace ondrila {

namespace {

constexpr Spring popSpring {0.2, 0.65};
constexpr qreal popPeak = 1.06;
constexpr int hintGap = 8;
constexpr int hintFadeDuration = 160;
constexpr qreal hintRise = 3;

QRect scaledAboutCentre(const QRect& rect, qreal scale)
{
    const QSizeF size = QSizeF(rect.size()) * scale;
    const QPointF centre = QRectF(rect).center();
    return QRectF(centre - QPointF(size.width(), size.height()) / 2, size).toRect();
}

double elapsedSeconds(std::chrono::steady_clock::time_point from, std::chrono::steady_clock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

} // namespace

RecordingHUD::RecordingHUD(Data data, Callbacks callbacks, const Clock& clock, QWidget* parent)
    : QWidget(parent)
    , m_data(std::move(data))
    , m_clock(clock)
{
    HUDCapsule::Callbacks capsuleCallbacks;
    capsuleCallbacks.listening.onCancel = std::move(callbacks.onCancel);
    capsuleCallbacks.listening.onFinish = std::move(callbacks.onFinish);
    capsuleCallbacks.listening.onHover = [this](HoverTarget target, bool inside) { hover(target, inside); };
    capsuleCallbacks.onChip = std::move(callbacks.onChip);
    capsuleCallbacks.onNoticeAction = std::move(callbacks.onNoticeAction);
    m_capsule = new HUDCapsule(std::move(capsuleCallbacks), clock, this);

    m_hint = new HUDBubble({}, this);
    m_hint->setObjectName(QStringLiteral("hint"));
    m_hint->hide();
    m_capsule->installEventFilter(this);
    m_hint->installEventFilter(this);
    m_hintFade.setDuration(hintFadeDuration);
    m_hintFade.setEasingCurve(QEasingCurve::OutCubic);
    connect(&m_hintFade, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        const qreal shown = value.toReal();
        if (auto* opacity = qobject_cast<QGraphicsOpacityEffect*>(m_hint->graphicsEffect()))
            opacity->setOpacity(shown);
        m_hintOffset = viewEnvironment(*this).reduceMotion ? 0 : (1 - shown) * hintRise;
        placeHint();
    });
    connect(&m_hintFade, &QVariantAnimation::finished, this, [this] {
        // The effect is only there for the fade: at rest the bubble draws directly.
        m_hint->setGraphicsEffect(nullptr);
        if (!m_hintKind)
            m_hint->hide();
    });

    m_secondTimer.setSingleShot(true);
    m_secondTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_secondTimer, &QTimer::timeout, this, &RecordingHUD::refreshElapsed);

    connect(&m_capsuleMotion, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_capsule->setGeometry(value.toRect());
        update();
    });

    const Motion popMotion = springMotion<popSpring>();
    for (auto [from, to] : {std::pair {1.0, popPeak}, std::pair {popPeak, 1.0}}) {
        auto* phase = new QVariantAnimation(&m_pop);
        phase->setStartValue(from);
        phase->setEndValue(to);
        phase->setDuration(int(popMotion.duration.count()));
        phase->setEasingCurve(popMotion.curve);
        connect(phase, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
            m_popScale = value.toReal();
            moveCapsule(false);
        });
        m_pop.addAnimation(phase);
    }

    m_capsule->setData(m_data.state, m_data.levels, m_data.progress, m_data.finishKeys);
    moveCapsule(false);
    refreshElapsed();
}

RecordingHUD::~RecordingHUD() = default;

void RecordingHUD::setData(Data data)
{
    const HUDState previous = m_data.state;
    m_data = std::move(data);
    const HUDState& state = m_data.state;
    m_capsule->setData(state, m_data.levels, m_data.progress, m_data.finishKeys);

    const bool wasFinished = previous.kind == HUDState::Case::finished;
    const bool isFinished = state.kind == HUDState::Case::finished;
    if (wasFinished != isFinished)
        pop();
    moveCapsule(animates() && previous.kind != state.kind);

    const bool listeningChanged = state.kind != previous.kind || state.startedAt != previous.startedAt;
    if (listeningChanged)
        refreshElapsed();
    else
        updateHint();
}

void RecordingHUD::setPreviewHover(std::optional<HoverTarget> target)
{
    m_previewHover = target;
    updateHint();
}

std::optional<RecordingHUD::HoverTarget> RecordingHUD::activeHoverTarget() const
{
    if (m_data.state.kind != HUDState::Case::listening)
        return std::nullopt;
    return m_previewHover ? m_previewHover : m_hovered;
}

void RecordingHUD::hover(HoverTarget target, bool inside)
{
    if (inside)
        m_hovered = target;
    else if (m_hovered == target)
        m_hovered.reset();
    updateHint();
}

void RecordingHUD::refreshElapsed()
{
    if (m_data.state.kind != HUDState::Case::listening) {
        m_secondTimer.stop();
        m_countdown.reset();
        updateHint();
        return;
    }
    const auto elapsed = m_clock.now() - m_data.state.startedAt;
    const double seconds = elapsedSeconds(m_data.state.startedAt, m_clock.now());
    m_capsule->setElapsed(seconds);
    m_countdown = RecordingLimit::secondsRemaining(seconds);
    updateHint();

    // The next whole second since listening began; a hidden HUD wakes nobody.
    if (!isVisible()) {
        m_secondTimer.stop();
        return;
    }
    const auto intoSecond = std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count() % 1000;
    m_secondTimer.start(std::chrono::milliseconds(1000 - (intoSecond + 1000) % 1000));
}

void RecordingHUD::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    refreshElapsed();
}

void RecordingHUD::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    m_secondTimer.stop();
}

std::optional<HUDBubble::Data> RecordingHUD::hint() const
{
    if (m_data.state.kind != HUDState::Case::listening)
        return std::nullopt;
    if (const auto target = activeHoverTarget()) {
        if (*target == HoverTarget::cancel)
            return HUDBubble::Data {false, tr("Cancel"), {tr("Esc")}};
        return HUDBubble::Data {false, tr("Finish"), m_data.finishKeys};
    }
    if (m_countdown)
        return HUDBubble::Data {true, HUDTexts::countdown(*m_countdown), {}};
    return std::nullopt;
}

void RecordingHUD::updateHint()
{
    const std::optional<HUDBubble::Data> shown = hint();
    std::optional<HintKind> kind;
    if (shown) {
        if (const auto target = activeHoverTarget())
            kind = *target == HoverTarget::cancel ? HintKind::cancel : HintKind::finish;
        else
            kind = HintKind::countdown;
        m_hint->setData(*shown);
    }
    if (kind == m_hintKind) {
        placeHint();
        return;
    }
    // A new hint comes in from 3 points lower as it fades in; a gone one fades out.
    const bool appearing = kind.has_value();
    m_hintKind = kind;
    m_hintFade.stop();
    if (appearing) {
        m_hint->show();
        m_hint->raise();
    }
    m_hint->setGraphicsEffect(nullptr);
    if (!animates()) {
        m_hintOffset = 0;
        m_hint->setVisible(appearing);
        placeHint();
        return;
    }
    auto* opacity = new QGraphicsOpacityEffect;
    opacity->setOpacity(appearing ? 0 : 1);
    m_hint->setGraphicsEffect(opacity);
    m_hintFade.setStartValue(appearing ? 0.0 : 1.0);
    m_hintFade.setEndValue(appearing ? 1.0 : 0.0);
    m_hintFade.start();
}

void RecordingHUD::placeHint()
{
    const QSize size = m_hint->sizeHint();
    const QRect capsule = restingCapsuleRect();
    const int frameLeft = capsule.center().x() - Metrics::width / 2 + 1;
    const int frameRight = frameLeft + Metrics::width;
    const int bottom = capsule.bottom() + 1 - Metrics::height - hintGap + HUDBubble::shadowMargin
        + int(std::round(m_hintOffset));
    int left = (frameLeft + frameRight - size.width()) / 2;
    if (m_hintKind == HintKind::cancel)
        left = frameLeft - HUDBubble::shadowMargin;
    else if (m_hintKind == HintKind::finish)
        left = frameRight + HUDBubble::shadowMargin - size.width();
    m_hint->setGeometry(left, bottom - size.height(), size.width(), size.height());
}

QRect RecordingHUD::restingCapsuleRect() const
{
    const QSize size = m_capsule->preferredSize(width() - 2 * sideMargin);
    const int left = (width() - size.width()) / 2;
    return QRect(left, height() - bottomMargin - size.height(), size.width(), size.height());
}

QRect RecordingHUD::capsuleGeometry() const
{
    return m_capsule->geometry();
}

void RecordingHUD::moveCapsule(bool animate)
{
    const QRect target = scaledAboutCentre(restingCapsuleRect(), m_popScale);
    if (!animate) {
        if (m_capsuleMotion.state() == QAbstractAnimation::Running)
            m_capsuleMotion.setEndValue(target);
        else
            m_capsule->setGeometry(target);
    } else {
        const Motion motion = standardMotion(viewEnvironment(*this).reduceMotion);
        m_capsuleMotion.stop();
        m_capsuleMotion.setDuration(int(motion.duration.count()));
        m_capsuleMotion.setEasingCurve(motion.curve);
        m_capsuleMotion.setStartValue(m_capsule->geometry());
        m_capsuleMotion.setEndValue(target);
        m_capsuleMotion.start();
    }
    placeHint();
    update();
}

void RecordingHUD::pop()
{
    m_pop.stop();
    m_popScale = 1;
    // Under Reduce Motion the phases would all be at scale 1: nothing to run.
    if (animates() && !viewEnvironment(*this).reduceMotion)
        m_pop.start();
}

bool RecordingHUD::animates() const
{
    return isVisible();
}

QSize RecordingHUD::sizeHint() const
{
    const int capsuleWidth = std::max(Metrics::width, m_capsule->preferredSize(QWIDGETSIZE_MAX).width());
    return QSize(capsuleWidth + 2 * sideMargin, hintRoom + Metrics::height + bottomMargin);
}

QPainterPath RecordingHUD::drawnShape() const
{
    QPainterPath shape = m_capsule->shape().translated(m_capsule->pos());
    if (m_hint->isVisible()) {
        QPainterPath hint;
        hint.addRect(m_hint->geometry());
        shape = shape.united(hint);
    }
    return shape;
}

bool RecordingHUD::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        Q_EMIT drawnShapeChanged();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void RecordingHUD::resizeEvent(QResizeEvent*)
{
    m_capsuleMotion.stop();
    moveCapsule(false);
}

void RecordingHUD::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintCapsuleShadow(painter, m_capsule->geometry(), m_capsule->capsuleStyle().shadowOpacity, 8,
                       QPointF(0, 3));
}

} // namespace ondrila
