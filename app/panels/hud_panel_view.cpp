#include "app/panels/hud_panel_view.h"

#include "app/panels/hud_model.h"
#include "ui/design/ondrila_hud_transition.h"
#include "ui/design/spring.h"
#include "ui/design/view_environment.h"

#include <algorithm>

namespace ondrila {

namespace {

constexpr int firstStep = 17; // ms: one frame at 60 Hz

TransformEffect::Values effectValues(const TransitionValues& values)
{
    return {values.opacity, values.scale, values.scale, values.verticalOffset, values.blurRadius};
}

} // namespace

HUDPanelView::HUDPanelView(HUDModel& model, const Clock& clock, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_clock(clock)
{
    setAttribute(Qt::WA_TranslucentBackground);
    RecordingHUD::Callbacks callbacks {
        [this] { m_model.onCancel(); },
        [this] { m_model.onFinish(); },
        [this](const FollowUpChip& chip) { m_model.onChip(chip); },
        [this] { m_model.onNoticeAction(); },
    };
    m_hud = new RecordingHUD({}, std::move(callbacks), clock, this);
    m_hud->hide();
    connect(m_hud, &RecordingHUD::drawnShapeChanged, this, &HUDPanelView::drawnShapeChanged);
    m_effect = new TransformEffect(m_hud);
    m_hud->setGraphicsEffect(m_effect);
    connect(&m_transition, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_effect->setValues(TransformEffect::interpolated(m_transitionFrom, m_transitionTo, value.toReal()));
    });
    connect(&m_transition, &QVariantAnimation::finished, this, [this] {
        if (!m_shown)
            m_hud->hide();
    });

    for (auto signal : {&HUDModel::stateChanged, &HUDModel::levelsChanged, &HUDModel::progressChanged,
                        &HUDModel::finishKeysChanged})
        connect(&m_model, signal, this, &HUDPanelView::applyModel);
    applyModel();
}

void HUDPanelView::applyModel()
{
    const std::optional<HUDState>& state = m_model.state();
    if (state) {
        const LoadingProgress progress =
            m_model.progress().value_or(LoadingProgress {m_clock.now(), std::nullopt});
        m_hud->setData({*state, m_model.levels(), progress, m_model.finishKeys()});
        placeHUD();
    }
    if (state.has_value() != m_shown) {
        m_shown = state.has_value();
        runTransition(m_shown);
    }
}

void HUDPanelView::runTransition(bool appearing)
{
    const bool reduceMotion = viewEnvironment(*this).reduceMotion;
    const OndrilaHUDTransition transition {reduceMotion};
    // A transition that interrupts another starts from where the HUD is drawn now.
    m_transitionFrom = m_transition.state() == QAbstractAnimation::Running
        ? m_effect->values()
        : effectValues(transition.values(appearing ? TransitionPhase::willAppear : TransitionPhase::identity));
    m_transitionTo = effectValues(
        transition.values(appearing ? TransitionPhase::identity : TransitionPhase::didDisappear));
    m_transition.stop();
    const Motion motion = standardMotion(reduceMotion);
    m_transition.setDuration(int(motion.duration.count()));
    m_transition.setEasingCurve(motion.curve);
    m_transition.setStartValue(0.0);
    m_transition.setEndValue(1.0);
    m_effect->setValues(m_transitionFrom);
    if (appearing)
        m_hud->show();
    m_transition.start();
    // The first frame drawn already shows the first step of the appearance: drawn at its very
    // start, the HUD would put nothing on the screen until the animation's next tick.
    if (appearing && m_transition.duration() > firstStep)
        m_transition.setCurrentTime(firstStep);
}

QPainterPath HUDPanelView::drawnShape() const
{
    return m_hud->drawnShape().translated(m_hud->pos());
}

void HUDPanelView::placeHUD()
{
    const QSize hint = m_hud->sizeHint();
    const int width = std::min(hint.width(), this->width());
    m_hud->setGeometry((this->width() - width) / 2, height() - hint.height(), width, hint.height());
    Q_EMIT drawnShapeChanged();
}

void HUDPanelView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeHUD();
}

} // namespace ondrila
