#pragma once

#include <QWidget>

namespace ondrila {

class AppEnvironment;
class HUDPanelView;
class PanelController;

// The recording HUD drawn inside a practice page: a strip 96 high, as wide as offered, with the
// program's HUD view (480 x 96, on the one HUD model) centred on it, reaching past a narrower
// strip's sides. While shown it counts itself among the panel controller's inline HUD hosts,
// keeps the floating HUD away and is the anchor the result card takes its place from. Its count
// is given back once: on hide (the window closed to the tray included) or when it goes.
class InlineHUD : public QWidget {
    Q_OBJECT

public:
    static constexpr int stripHeight = 96;

    explicit InlineHUD(AppEnvironment& environment, QWidget* parent = nullptr);
    ~InlineHUD() override;

    // Also the anchor of the result card.
    HUDPanelView* hudView() const { return m_view; }
    bool isCounted() const { return m_counted; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void release();

    PanelController& m_panels;
    HUDPanelView* m_view;
    bool m_counted = false;
};

} // namespace ondrila
