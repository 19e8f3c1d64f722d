#include "app/shell/status_banner_row.h"

#include "ui/design/glass_look.h"
#include "ui/design/ondrila_button.h"
#include "ui/design/symbol_icon.h"
#include "ui/design/text_label.h"
#include "ui/design/view_environment.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

namespace ondrila {

StatusBannerRow::StatusBannerRow(StatusBanner banner, std::function<void()> action, QWidget* parent)
    : QWidget(parent)
    , m_banner(std::move(banner))
    , m_symbol(new QLabel(this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(inset, inset, inset, inset);
    layout->setSpacing(spacing);
    auto* text = new TextLabel({.text = TextStyle::callout, .wraps = true}, m_banner.text, this);
    text->setAccessibleName(m_banner.text);
    if (m_banner.action)
        m_button = new OndrilaButton({.title = m_banner.buttonTitle, .style = ButtonStyle::glass}, this);
    // Symbol, first line of text and button title share a line: the text starts as far down as
    // centres its first line on the button.
    const int lineHeight = text->fontMetrics().height();
    const int firstLine = m_button ? std::max(0, (m_button->sizeHint().height() - lineHeight) / 2) : 0;
    text->setContentsMargins(0, firstLine, 0, 0);
    m_symbol->setContentsMargins(0, firstLine + (lineHeight - symbolSize) / 2, 0, 0);
    m_symbol->setFixedSize(symbolSize, firstLine + (lineHeight + symbolSize) / 2);
    m_symbol->setAlignment(Qt::AlignBottom | Qt::AlignHCenter);
    layout->addWidget(m_symbol, 0, Qt::AlignTop);
    layout->addWidget(text, 1, Qt::AlignTop);
    layout->addSpacing(spacing);
    if (m_button) {
        m_button->setAccessibleName(m_banner.buttonTitle);
        connect(m_button, &QAbstractButton::clicked, this, [action = std::move(action)] {
            if (action)
                action();
        });
        layout->addWidget(m_button, 0, Qt::AlignTop);
    }
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    drawSymbol();
}

void StatusBannerRow::drawSymbol()
{
    m_symbol->setPixmap(symbolPixmap(m_banner.symbol, QSize(symbolSize, symbolSize), m_banner.tint.resolved(*this),
                                     devicePixelRatioF()));
}

void StatusBannerRow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange)
        drawSymbol();
    QWidget::changeEvent(event);
}

void StatusBannerRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QPainterPath shape;
    const qreal half = 0.5;
    shape.addRoundedRect(QRectF(rect()).adjusted(half, half, -half, -half), cornerRadius, cornerRadius);
    QColor tint = m_banner.tint.resolved(*this);
    tint.setAlphaF(tint.alphaF() * tintOpacity);
    paintGlass(painter, shape, glassPaint(glassLook(viewEnvironment(*this)), appearanceOf(*this), tint));
}

} // namespace ondrila
