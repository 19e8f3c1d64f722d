#include "app/shell/panel_pill_presenter.h"

#include "app/panels/floating_panel.h"
#include "app/panels/panel_controller.h"

namespace ondrila {

bool PanelPillPresenter::isVisible() const
{
    return m_panels.pillPanel().isVisible();
}

void PanelPillPresenter::show(const QRect& selectionBounds)
{
    m_panels.showPill(QRectF(selectionBounds));
}

void PanelPillPresenter::hide()
{
    m_panels.hide(m_panels.pillPanel());
}

} // namespace ondrila
