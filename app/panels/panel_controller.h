#pragma once

#include "core/async/sleep.h"
#include "core/async/clock.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QSizeF>
#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>

namespace ondrila {

class FloatingPanel;
class HUDModel;
class HUDPanelView;
class MouseDownMonitor;
class PanelWindowSystem;
class QuickActionsModel;
class QuickActionsPanelView;
class ResultModel;
class ResultPanelView;
class ScreenGeometry;
class SelectionPill;

// Owns the four floating panels of a voice session, the HUD, the Quick Actions popover, the
// result card and the selection pill, places them on screen, shows and hides them, and reports
// clicks outside them. Rectangles from callers are in Qt's global space (the program's points,
// origin at the top left), as a focus snapshot gives them; placement works in window space
// (ScreenGeometry). Each panel has a transparent margin around its content (28 points, 10 for the
// pill); every placement and hit test is of the content.
class PanelController : public QObject {
    Q_OBJECT

public:
    struct Services {
        PanelWindowSystem& windows;
        ScreenGeometry& screens;
        MouseDownMonitor& mouseDowns;
        SleepFunction sleep; // the HUD's delayed hide waits with it
        const Clock& clock;
    };

    static constexpr qreal margin = 28;
    static constexpr qreal pillMargin = 10;
    static constexpr QSizeF hudSize {480, 96};
    static constexpr QSizeF quickActionsDefaultSize {440, 200};
    static constexpr QSizeF resultDefaultSize {480, 200};
    static constexpr QSizeF pillSize {44, 34};
    static constexpr qreal hudGap = 28;
    static constexpr qreal quickActionsGap = 8;
    static constexpr std::chrono::milliseconds hideDelay {400};
    static constexpr std::chrono::milliseconds fadeDuration {160};
    // Placement's fallback when there is no screen at all.
    static constexpr QRectF fallbackVisibleFrame {0, 0, 1440, 900};

    PanelController(HUDModel& hud, QuickActionsModel& quickActions, ResultModel& result, Services services,
                    QObject* parent = nullptr);
    ~PanelController() override;

    // Shows the HUD centred above the bottom of the screen, clear of the given rectangle (the
    // focused text). A HUD already in place is left alone. Stays hidden while an inline HUD shows.
    void showHUD(const std::optional<QRectF>& avoiding);
    // Hides the HUD 0.4 s from now, unless it is shown, hidden or replaced again before then.
    void hideHUD();
    // Shows the popover below the selection (above it when there is no room), or below the
    // pointer without a usable one, and fades it in.
    void showQuickActions(const std::optional<QRectF>& anchor);
    // Shows the card in the place of the HUD, growing upwards from the HUD's bottom edge, and
    // removes the HUD at once.
    void showResult(const std::optional<QRectF>& avoiding);
    // Shows the pill beside the selection, unless another panel is on screen or the selection's
    // rectangle cannot be trusted.
    void showPill(const QRectF& anchor);
    // Hides a visible panel and forgets where it was placed.
    void hide(FloatingPanel& panel);
    // Hides the popover or the card, whichever has the keyboard, and gives it; none when neither
    // has.
    FloatingPanel* orderOutKeyPanel();

    // Builds the four panels and their views, once: at launch in the event loop after the tray
    // shows, or earlier by the first use of a panel.
    void buildPanels();
    bool hasBuiltPanels() const { return m_hudPanel != nullptr; }
    FloatingPanel& hudPanel() { return *built().m_hudPanel; }
    FloatingPanel& quickActionsPanel() { return *built().m_quickActionsPanel; }
    FloatingPanel& resultPanel() { return *built().m_resultPanel; }
    FloatingPanel& pillPanel() { return *built().m_pillPanel; }

    // An inline HUD (onboarding) counts itself in while it is on screen, and registers its view
    // for the card to take its place.
    int inlineHUDHosts() const { return m_inlineHUDHosts; }
    void setInlineHUDHosts(int count);
    // Restyles the panels when a compositor came or went since the last look: translucent with
    // one, opaque and cut to their content without.
    void followCompositing();
    void setInlineHUDAnchor(QWidget* view) { m_inlineHUDAnchor = view; }
    QWidget* inlineHUDAnchor() const { return m_inlineHUDAnchor; }

    // A click outside every visible popover and card.
    std::function<void()> onDismiss = [] {};
    // A click outside the visible HUD.
    std::function<void()> onClickOutsideHUD = [] {};
    std::function<void()> onPillClick = [] {};

    // The content of a panel in window space.
    QRectF contentFrame(const FloatingPanel& panel) const;

Q_SIGNALS:
    // The panels exist now: what holds in every window is to be given to them.
    void panelsBuilt();

private:
    struct Pin {
        QRectF anchor;
        QRectF visibleFrame;
        bool growsDown = false; // a change of height keeps the top edge, else the bottom edge
    };

    PanelController& built()
    {
        buildPanels();
        return *this;
    }
    std::unique_ptr<FloatingPanel> makePanel(bool allowsKey, QWidget* content, qreal contentMargin);
    std::optional<QRectF> screenRect(const std::optional<QRectF>& globalRect) const;
    QRectF pointerAnchor() const;
    QRectF visibleFrame(const std::optional<QRectF>& anchor) const;
    std::optional<QRectF> inlineHUDRect() const;
    static QSizeF measured(const QWidget& content, QSizeF fallback);
    void setContentFrame(FloatingPanel& panel, const QRectF& frame);
    void resizePinned(FloatingPanel& panel, QSizeF size);
    void handleMouseDown(QPointF point);
    // Waits out the hide delay, then hides the HUD unless it was shown, hidden or replaced since.
    static QCoro::Task<> hideHUDLater(QPointer<PanelController> controller, SleepFunction sleep,
                                      std::stop_token stop, quint64 generation);

    PanelWindowSystem& m_windows;
    ScreenGeometry& m_screens;
    MouseDownMonitor& m_mouseDowns;
    SleepFunction m_sleep;
    HUDModel& m_hud;
    QuickActionsModel& m_quickActions;
    ResultModel& m_result;
    const Clock& m_clock;

    std::unique_ptr<FloatingPanel> m_hudPanel;
    std::unique_ptr<FloatingPanel> m_quickActionsPanel;
    std::unique_ptr<FloatingPanel> m_resultPanel;
    std::unique_ptr<FloatingPanel> m_pillPanel;
    HUDPanelView* m_hudView = nullptr;
    QuickActionsPanelView* m_quickActionsView = nullptr;
    ResultPanelView* m_resultView = nullptr;
    SelectionPill* m_pill = nullptr;

    QHash<const FloatingPanel*, Pin> m_pins;
    quint64 m_hudGeneration = 0;
    int m_inlineHUDHosts = 0;
    QPointer<QWidget> m_inlineHUDAnchor;
    std::stop_source m_stop; // ends pending delayed hides when the controller goes
};

} // namespace ondrila
