#pragma once

#include <QMargins>
#include <QPointer>
#include <QPainterPath>
#include <QWidget>

#include <optional>

namespace ondrila {

class PanelWindowSystem;

// A borderless, transparent window that floats above other applications without taking focus
// from them: the user's text field stays focused so text can be inserted and the selection
// kept. A panel that allows keys (the Quick Actions popover, the result card) takes keyboard
// focus only when pressed with the left or right button, and gives it back to the window that
// had it when it is hidden. Pointer input reaches the panel only inside its content; presses in
// the transparent margin around it go to the window beneath. Qt delivers the first click on a
// panel to the control under the pointer, as the panels need.
class FloatingPanel : public QWidget {
    Q_OBJECT

public:
    FloatingPanel(bool allowsKey, PanelWindowSystem& windows);
    ~FloatingPanel() override;

    bool allowsKey() const { return m_allowsKey; }

    // The hosted view, which fills the panel inside its margins. The panel owns it.
    void setContent(QWidget* content);
    QWidget* content() const { return m_content; }
    // The transparent margin around the content (room for transitions that grow past it).
    void setContentMargins(const QMargins& margins);
    QRect contentRect() const;
    // The part of the content that is drawn and takes pointer input, in the content's
    // coordinates; none means all of it.
    void setContentShape(std::optional<QPainterPath> shape);
    // Moves the panel so that its content covers frame, given in window space (y up) of the
    // given height, with the margin around it.
    void setContentFrame(const QRectF& frame, qreal spaceHeight);

    void setVisible(bool visible) override;
    // Applies the content shape to the window again (the window system cuts it to its content
    // only while no compositor runs).
    void updateInputRegion();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void takeFocus();

    const bool m_allowsKey;
    PanelWindowSystem& m_windows;
    QPointer<QWidget> m_content;
    QMargins m_margins;
    std::optional<QPainterPath> m_contentShape;
    // The window that had keyboard focus when the panel took it.
    quintptr m_previousFocus = 0;
};

} // namespace ondrila
