#include "ui/design/plain_button.h"

#include "ui/design/symbol_icon.h"
#include "ui/design/text_style.h"

#include <QEvent>

namespace ondrila {

PlainButton::PlainButton(const QString& title, QString symbol, QWidget* parent)
    : QPushButton(parent)
    , m_symbol(std::move(symbol))
{
    setText(QString(title).replace(u'&', QStringLiteral("&&")));
    setAccessibleName(title);
    setFlat(true);
    setCursor(Qt::PointingHandCursor);
    setStyleSheet(QStringLiteral("QPushButton { border: none; padding: 0; background: transparent; }"));
    applyColor();
}

void PlainButton::changeEvent(QEvent* event)
{
    QPushButton::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ParentChange)
        applyColor();
}

void PlainButton::applyColor()
{
    // The colour comes from the inherited text colour, never from the one set here.
    const QPalette inherited = parentWidget() ? parentWidget()->palette() : QPalette();
    const QColor color = foreground(inherited, ForegroundStyle::secondary);
    if (palette().color(QPalette::ButtonText) == color && (m_symbol.isEmpty() || !icon().isNull()))
        return;
    QPalette own = palette();
    own.setColor(QPalette::ButtonText, color);
    setPalette(own);
    if (!m_symbol.isEmpty()) {
        const int size = fontMetrics().height();
        setIcon(QIcon(symbolPixmap(m_symbol, QSize(size, size), color, devicePixelRatioF())));
    }
}

} // namespace ondrila
