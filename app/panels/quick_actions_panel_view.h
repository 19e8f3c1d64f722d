#pragma once

#include "ui/hud/quick_actions_popover.h"

#include <QWidget>

#include <functional>

namespace ondrila {

class QuickActionsModel;

// The content of the Quick Actions panel: the popover for the model's items and languages, at
// its own size. Whenever that size changes it is reported, so the panel can follow it, and so is
// the shape it draws.
class QuickActionsPanelView : public QWidget {
    Q_OBJECT

public:
    QuickActionsPanelView(QuickActionsModel& model, std::function<void(QSize)> onSize,
                          QWidget* parent = nullptr);

    QuickActionsPopover* popover() const { return m_popover; }

    QSize sizeHint() const override;
    // The popover's rounded rectangle, in this view's coordinates.
    QPainterPath drawnShape() const;

Q_SIGNALS:
    void drawnShapeChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyModel();

    QuickActionsModel& m_model;
    std::function<void(QSize)> m_onSize;
    QuickActionsPopover* m_popover;
    QSize m_size;
};

} // namespace ondrila
