#include "ui/hud/hud_capsule.h"

#include "ui/design/action_theme.h"
#include "ui/design/glass_look.h"
#include "ui/design/ondrila_color.h"
#include "ui/design/view_environment.h"
#include "ui/hud/follow_up_chip_row.h"
#include "ui/hud/hud_notice_row.h"
#include "ui/hud/hud_state_pill.h"
#include "ui/hud/hud_texts.h"
#include "ui/hud/loading_backdrop.h"
#include "ui/hud/loading_fill.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace ondrila {

namespace {

constexpr int pillPadding = 4;

QPainterPath capsulePath(const QRectF& rect)
{
    QPainterPath path;
    path.addRoundedRect(rect, rect.height() / 2, rect.height() / 2);
    return path;
}

// The processing capsule's outline, 0.5 wide inside its edge, drawn over the loading layer.
class CapsuleOutline : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.strokePath(capsulePath(QRectF(rect()).adjusted(0.25, 0.25, -0.25, -0.25)),
                           QPen(OndrilaColor::stroke.resolved(*this), 0.5));
    }
};

} // namespace

QPainterPath HUDCapsule::shape() const
{
    return capsulePath(rect());
}

HUDCapsule::HUDCapsule(Callbacks callbacks, const Clock& clock, QWidget* parent)
    : QWidget(parent)
    , m_listening(new HUDListeningRow({}, callbacks.listening, this))
    , m_loading(new LoadingFill({}, clock, this))
    , m_pill(new HUDStatePill({}, this))
    , m_chips(new FollowUpChipRow(callbacks.onChip, this))
    , m_notice(new HUDNoticeRow({}, callbacks.onNoticeAction, this))
    , m_outline(new CapsuleOutline(this))
{
    setObjectName(QStringLiteral("capsule"));
    m_outline->setAttribute(Qt::WA_TransparentForMouseEvents);
    setData(m_state, LevelHistory(11), LoadingProgress::idle(), {});
}

void HUDCapsule::setData(const HUDState& state, const LevelHistory& levels,
                         const LoadingProgress& progress, const QStringList& finishKeys)
{
    m_state = state;
    m_style = HUDCapsuleStyle::forState(state);
    const HUDMode mode = state.mode();

    if (state.kind == HUDState::Case::listening)
        m_listening->setData({mode, levels, finishKeys});
    if (const auto layer = HUDLoadingLayer::forState(state, progress))
        m_loading->setData({layer->progress, ActionTheme::forMode(mode), layer->symbol});
    if (state.kind == HUDState::Case::done)
        m_pill->setData({HUDStatePill::Kind::done, state.text, std::nullopt});
    if (state.kind == HUDState::Case::followUp)
        m_chips->setChips(state.chips);
    if (state.kind == HUDState::Case::notice)
        m_notice->setNotice(state.noticePayload);

    m_listening->setVisible(state.kind == HUDState::Case::listening);
    m_loading->setVisible(m_style.hasLoadingLayer);
    m_outline->setVisible(m_style.hasLoadingLayer);
    m_pill->setVisible(state.kind == HUDState::Case::done);
    m_chips->setVisible(state.kind == HUDState::Case::followUp);
    m_notice->setVisible(state.kind == HUDState::Case::notice);
    m_outline->raise();
    setAccessibleName(HUDTexts::processingDescription(state));

    layoutContent();
    updateGeometry();
    update();
}

void HUDCapsule::setElapsed(double seconds)
{
    m_listening->setElapsed(seconds);
}

QWidget* HUDCapsule::content() const
{
    switch (m_state.kind) {
    case HUDState::Case::listening:
        return m_listening;
    case HUDState::Case::transcribing:
    case HUDState::Case::thinking:
    case HUDState::Case::finished:
        return nullptr; // the loading layer fills the capsule
    case HUDState::Case::done:
        return m_pill;
    case HUDState::Case::followUp:
        return m_chips;
    case HUDState::Case::notice:
        return m_notice;
    }
    return nullptr;
}

QSize HUDCapsule::preferredSize(int maxWidth) const
{
    if (m_style.fixedSize)
        return *m_style.fixedSize;
    const QWidget* shown = content();
    int width = shown ? shown->sizeHint().width() : 0;
    if (shown == m_pill)
        width += 2 * pillPadding;
    width += 2 * m_style.horizontalPadding;
    return QSize(std::clamp(width, 0, std::max(maxWidth, 0)), HUDCapsuleStyle::height);
}

void HUDCapsule::resizeEvent(QResizeEvent*)
{
    layoutContent();
}

void HUDCapsule::layoutContent()
{
    m_loading->setGeometry(rect());
    m_outline->setGeometry(rect());
    QWidget* shown = content();
    if (!shown)
        return;
    int inset = m_style.horizontalPadding;
    if (shown == m_pill)
        inset += pillPadding;
    const QRect area = rect().adjusted(inset, 0, -inset, 0);
    if (shown == m_chips) {
        shown->setGeometry(area);
        return;
    }
    const int height = std::min(area.height(), shown->sizeHint().height());
    shown->setGeometry(area.x(), area.y() + (area.height() - height) / 2, area.width(), height);
}

void HUDCapsule::paintEvent(QPaintEvent*)
{
    const Appearance appearance = appearanceOf(*this);
    const ViewEnvironment environment = viewEnvironment(*this);
    const GlassLook look = glassLook(environment);
    const QPainterPath shape = capsulePath(rect());

    QPainter painter(this);
    std::optional<QColor> tint;
    if (m_style.tint)
        tint = m_style.tint->resolved(appearance);
    paintGlass(painter, shape, glassPaint(look, appearance, tint));
    if (m_style.hasLoadingLayer)
        LoadingBackdrop::forLook(look, appearance).paint(painter, shape);
}

} // namespace ondrila
