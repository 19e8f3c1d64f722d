#include "ui/account/checklist_item.h"

#include "ui/design/ondrila_color.h"
#include "ui/design/ondrila_spacing.h"
#include "ui/design/symbol_icon.h"
#include "ui/design/text_label.h"

#include <QEvent>
#include <QHBoxLayout>

namespace ondrila {

ChecklistItem::ChecklistItem(const QString& text, ForegroundStyle foreground, QWidget* parent)
    : QWidget(parent)
    , m_check(new QLabel(this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(OndrilaSpacing::s);
    m_check->setFixedSize(checkSize, checkSize);
    layout->addWidget(m_check, 0, Qt::AlignTop);
    auto* label = new TextLabel({.text = TextStyle::callout, .foreground = foreground, .wraps = true}, text, this);
    label->setAccessibleName(text);
    layout->addWidget(label, 1);
    layout->setAlignment(m_check, Qt::AlignTop);
    drawCheck();
}

void ChecklistItem::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange)
        drawCheck();
    QWidget::changeEvent(event);
}

void ChecklistItem::drawCheck()
{
    m_check->setPixmap(symbolPixmap(QStringLiteral("checkmark"), QSize(checkSize, checkSize),
                                    OndrilaColor::green.resolved(appearanceOf(*this)), devicePixelRatioF()));
}

} // namespace ondrila
