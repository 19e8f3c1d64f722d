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
    m_symbol->setFixedSize(symbolSize, symbolSize);
    layout->addWidget(m_symbol, 0, Qt::AlignTop);
    auto* text = new TextLabel({.text = TextStyle::callout, .wraps = true}, m_banner.text, this);
    text->setAccessibleName(m_banner.text);
    layout->addWidget(text, 1);
    layout->addSpacing(spacing);
    if (m_banner.action) {
        m_button = new OndrilaButton({.title = m_banner.buttonTitle, .style = ButtonStyle::glass}, this);
        m_button->setAccessibleName(m_banner.buttonTitle);
        connect(m_button, &QAbstractButton::clicked, this, [action = std::move(action)] {
            if (action)
                action();
        });
        layout->addWidget(m_button, 0, Qt::AlignVCenter);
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
