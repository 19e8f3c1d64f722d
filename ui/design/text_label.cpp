#include "ui/design/text_label.h"

#include <QEvent>

namespace ondrila {

TextLabel::TextLabel(Style style, QWidget* parent)
    : TextLabel(style, QString(), parent)
{
}

TextLabel::TextLabel(Style style, const QString& text, QWidget* parent)
    : QLabel(parent)
    , m_style(style)
    , m_tint(style.tint)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(m_style.wraps);
    if (m_style.wraps) {
        // A new policy drops the height-for-width that word wrap asked for: without it layouts
        // give wrapped text the height of its size hint, not of its width.
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Minimum);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }
    setFont(textFont(font(), m_style.text, m_style.weight));
    setText(text);
    applyColor();
}

void TextLabel::setTint(std::optional<DynamicColor> tint)
{
    if (m_tint == tint)
        return;
    m_tint = tint;
    applyColor();
}

void TextLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ParentChange)
        applyColor();
}

void TextLabel::applyColor()
{
    // The colour comes from the inherited text colour, never from the one set here.
    const QPalette inherited = parentWidget() ? parentWidget()->palette() : QPalette();
    const QColor color = m_tint ? m_tint->resolved(appearanceOf(inherited)) : foreground(inherited, m_style.foreground);
    if (palette().color(QPalette::WindowText) == color)
        return;
    QPalette own = palette();
    own.setColor(QPalette::WindowText, color);
    setPalette(own);
}

} // namespace ondrila
