#include "app/pages/empty_state_panel.h"

#include "ui/design/ondrila_button.h"
#include "ui/design/symbol_icon.h"
#include "ui/design/text_label.h"

#include <QBoxLayout>
#include <QEvent>

namespace ondrila {

EmptyStatePanel::EmptyStatePanel(std::function<void()> onButton, QWidget* parent)
    : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    m_symbol = new QLabel(this);
    m_symbol->setAlignment(Qt::AlignCenter);
    column->addWidget(m_symbol, 0, Qt::AlignHCenter);
    m_title = new TextLabel({TextStyle::title2, QFont::DemiBold, ForegroundStyle::primary, false}, this);
    m_title->setAlignment(Qt::AlignCenter);
    column->addWidget(m_title, 0, Qt::AlignHCenter);
    m_description = new TextLabel({TextStyle::body, {}, ForegroundStyle::secondary, true}, this);
    m_description->setAlignment(Qt::AlignCenter);
    m_description->setFixedWidth(maxTextWidth);
    column->addWidget(m_description, 0, Qt::AlignHCenter);
    m_button = new OndrilaButton({QString(), {}, ButtonStyle::inset}, this);
    column->addSpacing(spacing);
    column->addWidget(m_button, 0, Qt::AlignHCenter);
    connect(m_button, &QAbstractButton::clicked, this, [onButton = std::move(onButton)] {
        if (onButton)
            onButton();
    });
    setData({});
}

void EmptyStatePanel::setData(Data data)
{
    m_data = std::move(data);
    m_title->setText(m_data.title);
    m_description->setText(m_data.description);
    m_description->setVisible(!m_data.description.isEmpty());
    m_button->setVisible(m_data.button.has_value());
    const QString buttonTitle = m_data.button.value_or(QString());
    m_button->setData({buttonTitle, {}, ButtonStyle::inset});
    m_button->setAccessibleName(buttonTitle);
    setAccessibleName(m_data.title);
    drawSymbol();
}

void EmptyStatePanel::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        drawSymbol();
}

void EmptyStatePanel::drawSymbol()
{
    if (m_data.symbol.isEmpty()) {
        m_symbol->clear();
        return;
    }
    m_symbol->setPixmap(symbolPixmap(m_data.symbol, QSize(symbolSize, symbolSize),
                                     foreground(palette(), ForegroundStyle::secondary), devicePixelRatioF()));
}

} // namespace ondrila
