#include "app/panels/floating_panel.h"

#include "app/panels/panel_placement.h"
#include "platform/windows/panel_window_system.h"
#include "ui/design/pixel_region.h"

#include <QMouseEvent>
#include <QWindow>

#include <utility>

namespace ondrila {

FloatingPanel::FloatingPanel(bool allowsKey, PanelWindowSystem& windows)
    : QWidget(nullptr,
              Qt::Tool | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint
                  | Qt::WindowStaysOnTopHint | Qt::NoDropShadowWindowHint
                  | (allowsKey ? Qt::WindowFlags() : Qt::WindowDoesNotAcceptFocus))
    , m_allowsKey(allowsKey)
    , m_windows(windows)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_QuitOnClose, false);
    winId();
    m_windows.markAsPanel(winId());
    windowHandle()->installEventFilter(this);
}

// The content goes first, while this is still a whole panel: what it signals on its way out
// (its drawn region as it hides) may reach the panel.
FloatingPanel::~FloatingPanel()
{
    delete m_content;
}

void FloatingPanel::setContent(QWidget* content)
{
    delete m_content;
    m_content = content;
    if (content) {
        content->setParent(this);
        content->setGeometry(contentRect());
        content->show();
    }
}

void FloatingPanel::setContentMargins(const QMargins& margins)
{
    m_margins = margins;
    if (m_content)
        m_content->setGeometry(contentRect());
    updateInputRegion();
}

QRect FloatingPanel::contentRect() const
{
    return rect().marginsRemoved(m_margins);
}

void FloatingPanel::setContentFrame(const QRectF& frame, qreal spaceHeight)
{
    // The flip is its own inverse: it takes window space back to Qt's y-down space.
    const QRect content = PanelPlacement::flipped(frame, spaceHeight).toAlignedRect();
    setGeometry(content.marginsAdded(m_margins));
}

void FloatingPanel::setVisible(bool visible)
{
    if (visible || !isVisible()) {
        QWidget::setVisible(visible);
        if (visible)
            updateInputRegion();
        return;
    }
    const quintptr previous = std::exchange(m_previousFocus, 0);
    const bool heldFocus = previous && m_windows.focusedWindow() == winId();
    QWidget::setVisible(false);
    if (heldFocus)
        m_windows.restoreFocus(previous);
}

bool FloatingPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == windowHandle() && event->type() == QEvent::MouseButtonPress) {
        const auto button = static_cast<QMouseEvent*>(event)->button();
        if (m_allowsKey && (button == Qt::LeftButton || button == Qt::RightButton))
            takeFocus();
    }
    return QWidget::eventFilter(watched, event);
}

void FloatingPanel::takeFocus()
{
    const quintptr focused = m_windows.focusedWindow();
    if (focused == winId())
        return;
    m_previousFocus = focused;
    windowHandle()->requestActivate();
}

void FloatingPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_content)
        m_content->setGeometry(contentRect());
    updateInputRegion();
}

void FloatingPanel::setContentShape(std::optional<QPainterPath> shape)
{
    if (shape == m_contentShape)
        return;
    m_contentShape = std::move(shape);
    updateInputRegion();
}

// The cut is made at the device resolution, where the content is drawn: a region made in
// logical pixels and scaled up would keep the staircase of its curves.
void FloatingPanel::updateInputRegion()
{
    const qreal ratio = devicePixelRatioF();
    const QRect content = contentRect();
    QPainterPath whole;
    whole.addRect(content);
    QRegion native = pixelRegion(whole, ratio);
    if (m_contentShape)
        native &= pixelRegion(m_contentShape->translated(content.topLeft()), ratio);
    m_windows.setInputRegion(winId(), native);
}

} // namespace ondrila
