#include "app/panels/panel_controller.h"

#include "app/panels/floating_panel.h"
#include "app/panels/hud_panel_view.h"
#include "app/panels/panel_placement.h"
#include "app/panels/quick_actions_panel_view.h"
#include "app/panels/result_panel_view.h"
#include "platform/windows/mouse_down_monitor.h"
#include "platform/windows/panel_window_system.h"
#include "platform/windows/screen_geometry.h"
#include "ui/design/view_environment.h"
#include "ui/hud/selection_pill.h"

#include <QApplication>
#include <QPropertyAnimation>

#include <algorithm>
#include <array>
#include <cmath>

namespace ondrila {

namespace {

// The frame moved to whole points, so that the panel's content keeps its exact size.
QRectF aligned(const QRectF& frame)
{
    return QRectF(QPointF(std::round(frame.x()), std::round(frame.y())), frame.size());
}

// Without a compositor the panel's transparent parts would show black: the window follows the
// shape its view draws.
template <class View, class Signal>
void cutToDrawn(FloatingPanel& panel, View& view, Signal changed, std::function<QPainterPath()> drawn)
{
    QObject::connect(&view, changed, &panel, [&panel, drawn] { panel.setContentShape(drawn()); });
    panel.setContentShape(drawn());
}

// Whether the point lies in the rectangle; its far edges are outside.
bool inside(const QRectF& r, QPointF point)
{
    return point.x() >= r.x() && point.x() < r.right() && point.y() >= r.y() && point.y() < r.bottom();
}

} // namespace

PanelController::PanelController(HUDModel& hud, QuickActionsModel& quickActions, ResultModel& result,
                                 Services services, QObject* parent)
    : QObject(parent)
    , m_windows(services.windows)
    , m_screens(services.screens)
    , m_mouseDowns(services.mouseDowns)
    , m_sleep(std::move(services.sleep))
    , m_hud(hud)
    , m_quickActions(quickActions)
    , m_result(result)
    , m_clock(services.clock)
{
    QPointer<PanelController> self = this;
    m_mouseDowns.setHandler([self](QPointF at) {
        if (self)
            self->handleMouseDown(self->m_screens.fromDevice(at));
    });
}

void PanelController::buildPanels()
{
    if (m_hudPanel)
        return;
    m_hudView = new HUDPanelView(m_hud, m_clock);
    m_hudPanel = makePanel(false, m_hudView, margin);
    // The HUD draws only its capsule: without a compositor the rest of its area would show black.
    const auto cutHUD = [this] { m_hudPanel->setContentShape(m_hudView->drawnShape()); };
    connect(m_hudView, &HUDPanelView::drawnShapeChanged, m_hudPanel.get(), cutHUD);
    cutHUD();

    QPointer<PanelController> self = this;
    m_quickActionsView = new QuickActionsPanelView(m_quickActions, [self](QSize size) {
        if (self)
            self->resizePinned(*self->m_quickActionsPanel, size);
    });
    m_quickActionsPanel = makePanel(true, m_quickActionsView, margin);

    m_resultView = new ResultPanelView(m_result, [self](QSize size) {
        if (self)
            self->resizePinned(*self->m_resultPanel, size);
    });
    m_resultPanel = makePanel(true, m_resultView, margin);
    cutToDrawn(*m_quickActionsPanel, *m_quickActionsView, &QuickActionsPanelView::drawnShapeChanged,
               [view = m_quickActionsView] { return view->drawnShape(); });
    cutToDrawn(*m_resultPanel, *m_resultView, &ResultPanelView::drawnShapeChanged,
               [view = m_resultView] { return view->drawnShape(); });

    m_pill = new SelectionPill([self] {
        if (self)
            self->onPillClick();
    });
    m_pillPanel = makePanel(false, m_pill, pillMargin);
    cutToDrawn(*m_pillPanel, *m_pill, &SelectionPill::shapeChanged, [pill = m_pill] { return pill->shape(); });
    Q_EMIT panelsBuilt();
}

PanelController::~PanelController()
{
    m_mouseDowns.setHandler({});
    ++m_hudGeneration;
    m_stop.request_stop();
}

std::unique_ptr<FloatingPanel> PanelController::makePanel(bool allowsKey, QWidget* content,
                                                          qreal contentMargin)
{
    auto panel = std::make_unique<FloatingPanel>(allowsKey, m_windows);
    const int m = int(contentMargin);
    panel->setContentMargins(QMargins(m, m, m, m));
    panel->setContent(content);
    ViewEnvironment environment = viewEnvironment(*panel);
    environment.compositing = m_windows.isCompositing();
    setViewEnvironment(*panel, environment);
    return panel;
}

void PanelController::followCompositing()
{
    if (!m_hudPanel)
        return; // built later with the compositing of that moment
    const bool compositing = m_windows.isCompositing();
    for (FloatingPanel* panel : {m_hudPanel.get(), m_quickActionsPanel.get(), m_resultPanel.get(), m_pillPanel.get()}) {
        ViewEnvironment environment = viewEnvironment(*panel);
        if (environment.compositing == compositing)
            continue;
        environment.compositing = compositing;
        setViewEnvironment(*panel, environment);
        panel->updateInputRegion();
    }
}

void PanelController::setInlineHUDHosts(int count)
{
    m_inlineHUDHosts = std::max(0, count);
}

QRectF PanelController::contentFrame(const FloatingPanel& panel) const
{
    return m_screens.fromGlobal(QRectF(panel.contentRect().translated(panel.geometry().topLeft())));
}

std::optional<QRectF> PanelController::screenRect(const std::optional<QRectF>& globalRect) const
{
    const std::vector<ScreenGeometry::Screen> screens = m_screens.screens();
    if (!globalRect || screens.empty())
        return std::nullopt;
    const QRectF rect = m_screens.fromGlobal(*globalRect);
    std::vector<QRectF> frames;
    for (const ScreenGeometry::Screen& screen : screens)
        frames.push_back(screen.frame);
    if (!PanelPlacement::isPlausible(rect, frames))
        return std::nullopt;
    return rect;
}

QRectF PanelController::pointerAnchor() const
{
    const QPointF pointer = m_screens.pointer();
    return QRectF(pointer.x(), pointer.y() - 10, 1, 20);
}

QRectF PanelController::visibleFrame(const std::optional<QRectF>& anchor) const
{
    const std::vector<ScreenGeometry::Screen> screens = m_screens.screens();
    std::vector<QRectF> frames;
    for (const ScreenGeometry::Screen& screen : screens)
        frames.push_back(screen.frame);
    const auto best = PanelPlacement::bestScreen(anchor.value_or(pointerAnchor()), frames);
    return best ? screens[*best].visibleFrame : fallbackVisibleFrame;
}

std::optional<QRectF> PanelController::inlineHUDRect() const
{
    if (m_inlineHUDHosts < 1 || !m_inlineHUDAnchor || !m_inlineHUDAnchor->isVisible())
        return std::nullopt;
    const QWidget& view = *m_inlineHUDAnchor;
    return m_screens.fromGlobal(QRectF(QRect(view.mapToGlobal(QPoint()), view.size())));
}

QSizeF PanelController::measured(const QWidget& content, QSizeF fallback)
{
    const QSize size = content.sizeHint();
    return size.width() > 0 && size.height() > 0 ? QSizeF(size) : fallback;
}

void PanelController::setContentFrame(FloatingPanel& panel, const QRectF& frame)
{
    panel.setContentFrame(aligned(frame), m_screens.spaceHeight());
}

void PanelController::showHUD(const std::optional<QRectF>& avoiding)
{
    buildPanels();
    ++m_hudGeneration;
    if (m_inlineHUDHosts >= 1) {
        m_pillPanel->hide();
        m_hudPanel->hide();
        return;
    }
    const std::optional<QRectF> obstacle = screenRect(avoiding);
    const QRectF frame = PanelPlacement::centeredAbove(hudSize, hudGap, obstacle, visibleFrame(obstacle));
    // A HUD already in place is neither moved nor redrawn.
    if (!m_hudPanel->isVisible() || contentFrame(*m_hudPanel).topLeft() != aligned(frame).topLeft())
        setContentFrame(*m_hudPanel, frame);
    m_pillPanel->hide();
    if (!m_hudPanel->isVisible())
        m_hudPanel->show();
}

void PanelController::hideHUD()
{
    const quint64 generation = ++m_hudGeneration;
    hideHUDLater(this, m_sleep, m_stop.get_token(), generation);
}

QCoro::Task<> PanelController::hideHUDLater(QPointer<PanelController> controller, SleepFunction sleep,
                                            std::stop_token stop, quint64 generation)
{
    // A stop ends the wait early; the controller is gone by then.
    const bool slept = co_await sleep(hideDelay, stop);
    Q_UNUSED(slept);
    if (controller && controller->m_hudGeneration == generation && controller->m_hudPanel)
        controller->m_hudPanel->hide();
}

void PanelController::showQuickActions(const std::optional<QRectF>& anchor)
{
    buildPanels();
    hide(*m_resultPanel);
    m_pillPanel->hide();
    const QRectF used = screenRect(anchor).value_or(pointerAnchor());
    const QRectF visible = visibleFrame(used);
    const QSizeF size = measured(*m_quickActionsView, quickActionsDefaultSize);
    const QRectF frame = PanelPlacement::below(used, size, quickActionsGap, visible);
    m_pins.insert(m_quickActionsPanel.get(), {used, visible, frame.bottom() <= used.y()});
    setContentFrame(*m_quickActionsPanel, frame);

    m_quickActionsPanel->setWindowOpacity(0);
    m_quickActionsPanel->show();
    auto* fade = new QPropertyAnimation(m_quickActionsPanel.get(), "windowOpacity", m_quickActionsPanel.get());
    fade->setDuration(int(fadeDuration.count()));
    fade->setStartValue(0.0);
    fade->setEndValue(1.0);
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}

void PanelController::showResult(const std::optional<QRectF>& avoiding)
{
    buildPanels();
    hide(*m_quickActionsPanel);
    m_pillPanel->hide();
    const std::optional<QRectF> obstacle = screenRect(avoiding);
    const std::optional<QRectF> inlineHUD = inlineHUDRect();
    const QRectF visible = visibleFrame(inlineHUD ? inlineHUD : obstacle);

    QRectF hudRect;
    if (m_hudPanel->isVisible())
        hudRect = contentFrame(*m_hudPanel);
    else if (!inlineHUD)
        hudRect = PanelPlacement::centeredAbove(hudSize, hudGap, obstacle, visible);
    else
        hudRect = *inlineHUD;

    const QSizeF size = measured(*m_resultView, resultDefaultSize);
    const QRectF frame = PanelPlacement::centered(hudRect, size, visible);
    m_pins.insert(m_resultPanel.get(), {hudRect, visible, false});
    setContentFrame(*m_resultPanel, frame);
    m_resultPanel->setWindowOpacity(1);
    m_resultPanel->show();

    ++m_hudGeneration;
    m_hudPanel->hide();
}

void PanelController::showPill(const QRectF& anchor)
{
    buildPanels();
    if (m_quickActionsPanel->isVisible() || m_resultPanel->isVisible() || m_hudPanel->isVisible())
        return;
    const std::optional<QRectF> rect = screenRect(anchor);
    if (!rect)
        return;
    setContentFrame(*m_pillPanel, PanelPlacement::beside(*rect, pillSize, visibleFrame(rect)));
    m_pillPanel->show();
}

void PanelController::hide(FloatingPanel& panel)
{
    if (!panel.isVisible())
        return;
    panel.hide();
    m_pins.remove(&panel);
}

FloatingPanel* PanelController::orderOutKeyPanel()
{
    if (!m_hudPanel)
        return nullptr;
    // Only a shown panel can hold the focus: with none shown, as at a dictation's end, the X
    // server is not asked.
    const std::array panels {m_quickActionsPanel.get(), m_resultPanel.get()};
    if (std::none_of(panels.begin(), panels.end(), [](const FloatingPanel* panel) { return panel->isVisible(); }))
        return nullptr;
    const quintptr focused = m_windows.focusedWindow();
    for (FloatingPanel* panel : panels) {
        if (focused != 0 && focused == panel->winId()) {
            panel->hide();
            return panel;
        }
    }
    return nullptr;
}

void PanelController::resizePinned(FloatingPanel& panel, QSizeF size)
{
    const auto pin = m_pins.constFind(&panel);
    if (!panel.isVisible() || !(size.width() > 0) || !(size.height() > 0) || pin == m_pins.constEnd())
        return;
    const QRectF content = contentFrame(panel);
    const QRectF& visible = pin->visibleFrame;
    const qreal w = size.width();
    const qreal h = size.height();
    qreal y = pin->growsDown ? content.bottom() - h : content.y();
    y = std::max(y, visible.y() + PanelPlacement::inset);
    y = std::min(y, visible.bottom() - PanelPlacement::inset - h);
    qreal x = std::max(content.x(), visible.x() + PanelPlacement::inset);
    x = std::min(x, visible.right() - PanelPlacement::inset - w);
    setContentFrame(panel, QRectF(x, y, w, h));
}

void PanelController::handleMouseDown(QPointF point)
{
    // A click in an open menu of a panel (the language menu) belongs to the menu.
    if (QApplication::activePopupWidget() || !m_hudPanel)
        return;
    if (m_hudPanel->isVisible() && !inside(contentFrame(*m_hudPanel), point))
        onClickOutsideHUD();

    bool anyVisible = false;
    bool outsideAll = true;
    for (const FloatingPanel* panel : {m_quickActionsPanel.get(), m_resultPanel.get()}) {
        if (!panel->isVisible())
            continue;
        anyVisible = true;
        if (inside(contentFrame(*panel), point))
            outsideAll = false;
    }
    if (anyVisible && outsideAll)
        onDismiss();
}

} // namespace ondrila
