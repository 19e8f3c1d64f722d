#include "app/onboarding/inline_hud.h"

#include "app/panels/floating_panel.h"
#include "app/panels/hud_panel_view.h"
#include "app/panels/panel_controller.h"
#include "app/shell/app_environment.h"

namespace ondrila {

InlineHUD::InlineHUD(AppEnvironment& environment, QWidget* parent)
    : QWidget(parent)
    , m_panels(environment.panels())
    , m_view(new HUDPanelView(environment.hud(), *environment.platform().clock, this))
{
    setObjectName(QStringLiteral("inlineHUD"));
    setAccessibleName(tr("Recording HUD"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(stripHeight);
    m_view->setFixedSize(HUDPanelView::contentSize);
}

InlineHUD::~InlineHUD()
{
    release();
}

QSize InlineHUD::sizeHint() const
{
    return {HUDPanelView::contentSize.width(), stripHeight};
}

QSize InlineHUD::minimumSizeHint() const
{
    return {0, stripHeight};
}

void InlineHUD::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_counted)
        return;
    m_counted = true;
    m_panels.setInlineHUDHosts(m_panels.inlineHUDHosts() + 1);
    m_panels.hudPanel().hide();
    m_panels.setInlineHUDAnchor(m_view);
}

void InlineHUD::hideEvent(QHideEvent* event)
{
    release();
    QWidget::hideEvent(event);
}

// The anchor stays: the controller holds it weakly and ignores it unless it shows. The floating
// HUD comes back only with the next session's HUD.
void InlineHUD::release()
{
    if (!m_counted)
        return;
    m_counted = false;
    m_panels.setInlineHUDHosts(m_panels.inlineHUDHosts() - 1);
}

void InlineHUD::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const QSize size = HUDPanelView::contentSize;
    m_view->move((width() - size.width()) / 2, stripHeight - size.height());
}

} // namespace ondrila
