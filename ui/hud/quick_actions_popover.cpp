#include "ui/hud/quick_actions_popover.h"

#include "ui/design/flow_layout.h"
#include "ui/design/glass_look.h"
#include "ui/design/view_environment.h"
#include "ui/hud/action_chip.h"
#include "ui/hud/menu_chip.h"

#include <QPainter>
#include <QPainterPath>

namespace ondrila {

QuickActionsPopover::QuickActionsPopover(Data data, RunCallback onRun, QWidget* parent)
    : QWidget(parent)
    , m_onRun(std::move(onRun))
{
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_data = std::move(data);
    rebuild();
}

void QuickActionsPopover::setData(Data data)
{
    if (data == m_data)
        return;
    m_data = std::move(data);
    rebuild();
}

void QuickActionsPopover::rebuild()
{
    for (QWidget* chip : m_chips)
        delete chip;
    m_chips.clear();

    const int chipMaxWidth = fixedWidth - 2 * padding;
    for (const Item& item : m_data.items) {
        QWidget* chip = nullptr;
        if (item.needsLanguage) {
            auto* menu = new MenuChip(
                {item.label, item.symbol, ChipState::idle, ActionChipLabel::Style::inset, true},
                m_data.languages,
                [this, item](const QString& language) {
                    if (m_onRun)
                        m_onRun(item, language);
                },
                this);
            menu->setAccessibleName(tr("%1, choose a language").arg(item.label));
            chip = menu;
        } else {
            chip = new ActionChip({item.label, item.symbol, ChipState::idle, ActionChipLabel::Style::inset},
                                  [this, item] {
                                      if (m_onRun)
                                          m_onRun(item, std::nullopt);
                                  },
                                  this);
        }
        chip->setMaximumWidth(chipMaxWidth);
        chip->show();
        m_chips.push_back(chip);
    }
    placeChips();
    updateGeometry();
}

std::vector<QSize> QuickActionsPopover::chipSizes() const
{
    std::vector<QSize> sizes;
    for (const QWidget* chip : m_chips)
        sizes.push_back(chip->sizeHint().boundedTo(chip->maximumSize()));
    return sizes;
}

void QuickActionsPopover::placeChips()
{
    const QRect bounds(padding, padding, fixedWidth - 2 * padding, QWIDGETSIZE_MAX);
    const std::vector<QRect> frames = FlowLayout::place(chipSizes(), bounds, spacing, lineSpacing);
    for (std::size_t i = 0; i < m_chips.size(); ++i)
        m_chips[i]->setGeometry(frames[i]);
}

QSize QuickActionsPopover::sizeHint() const
{
    const QSize chips = FlowLayout::measure(chipSizes(), fixedWidth - 2 * padding, spacing, lineSpacing);
    return QSize(fixedWidth, chips.height() + 2 * padding);
}

void QuickActionsPopover::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeChips();
}

QPainterPath QuickActionsPopover::shape() const
{
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), cornerRadius, cornerRadius);
    return path;
}

void QuickActionsPopover::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintGlass(painter, shape(), glassPaint(glassLook(viewEnvironment(*this)), appearanceOf(*this)));
}

} // namespace ondrila
