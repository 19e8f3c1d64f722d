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
{
    setTextFormat(Qt::PlainText);
    setWordWrap(m_style.wraps);
    if (m_style.wraps)
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    setFont(textFont(font(), m_style.text, m_style.weight));
    setText(text);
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
    const QColor color = foreground(inherited, m_style.foreground);
    if (palette().color(QPalette::WindowText) == color)
        return;
    QPalette own = palette();
    own.setColor(QPalette::WindowText, color);
    setPalette(own);
}

} // namespace ondrila
