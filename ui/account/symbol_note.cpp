#include "ui/account/symbol_note.h"

#include "ui/design/symbol_icon.h"
#include "ui/design/text_style.h"
#include "ui/hud/accessibility_hidden.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>

namespace ondrila {

namespace {

constexpr int spacing = 6;

} // namespace

SymbolNote::SymbolNote(Data data, QWidget* parent)
    : QWidget(parent)
    , m_icon(new QLabel(this))
    , m_text(new QLabel(this))
{
    hideFromAccessibility(*m_icon);
    m_text->setTextFormat(Qt::PlainText);
    m_text->setWordWrap(true);
    m_text->setFont(textFont(font(), TextStyle::callout));
    m_text->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    layout->addWidget(m_icon, 0, Qt::AlignTop);
    layout->addWidget(m_text, 1);
    setData(std::move(data));
}

void SymbolNote::setData(Data data)
{
    m_data = std::move(data);
    m_text->setText(m_data.text);
    applyColor();
}

QString SymbolNote::text() const
{
    return m_text->text();
}

void SymbolNote::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        applyColor();
}

void SymbolNote::applyColor()
{
    const QColor color = m_data.color ? m_data.color->resolved(*this) : foreground(palette(), ForegroundStyle::secondary);
    QPalette textPalette = m_text->palette();
    textPalette.setColor(QPalette::WindowText, color);
    m_text->setPalette(textPalette);
    const int size = QFontMetrics(m_text->font()).height();
    m_icon->setFixedSize(size, size);
    m_icon->setPixmap(symbolPixmap(m_data.symbol, QSize(size, size), color, devicePixelRatioF()));
}

} // namespace ondrila
