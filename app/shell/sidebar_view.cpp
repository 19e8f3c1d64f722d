#include "app/shell/sidebar_view.h"

#include "app/shell/main_window_content.h"
#include "app/shell/ondrila_logo.h"
#include "ui/design/action_theme.h"
#include "ui/design/sidebar_item.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QShortcut>
#include <QVBoxLayout>

namespace ondrila {

SidebarView::Row SidebarView::row(SidebarSection section)
{
    switch (section) {
    case SidebarSection::home: return {QStringLiteral("Home"), QStringLiteral("house")};
    case SidebarSection::dictation:
        return {QStringLiteral("Dictation"), ActionTheme::dictate.symbol.toString()};
    case SidebarSection::actions: return {QStringLiteral("Quick Actions"), QStringLiteral("square.grid.2x2")};
    case SidebarSection::history: return {QStringLiteral("History"), QStringLiteral("clock.arrow.circlepath")};
    }
    return {};
}

SidebarView::SidebarView(Data data, Callbacks callbacks, QWidget* parent)
    : QWidget(parent)
    , m_callbacks(std::move(callbacks))
    , m_header(new QHBoxLayout)
    , m_footer(new QVBoxLayout)
    , m_accountRow(new AccountRow(data.account, m_callbacks.account, this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_header->setContentsMargins(16, 8, 16, 8);
    m_header->setSpacing(8);
    m_header->addWidget(new OndrilaLogo(logoHeight, this), 0, Qt::AlignVCenter);
    m_header->addStretch(1);
    layout->addLayout(m_header);

    auto* rows = new QWidget;
    auto* rowLayout = new QVBoxLayout(rows);
    rowLayout->setContentsMargins(10, 4, 10, 0);
    rowLayout->setSpacing(rowSpacing);
    for (std::size_t i = 0; i < allSidebarSections.size(); ++i) {
        const SidebarSection section = allSidebarSections[i];
        const Row shown = row(section);
        const auto select = [this, section] {
            if (m_callbacks.select)
                m_callbacks.select(section);
        };
        auto* item = new SidebarItem({shown.title, shown.symbol, false}, select, rows);
        rowLayout->addWidget(item);
        m_items.push_back(item);
        // Ctrl and the row's position, counted from 1.
        auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_1 + int(i))), this);
        connect(shortcut, &QShortcut::activated, this, select);
    }
    rowLayout->addStretch(1);
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(rows);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    rows->setAutoFillBackground(false);
    layout->addWidget(scroll, 1);

    m_footer->setContentsMargins(12, 12, 12, 12);
    m_footer->setSpacing(12);
    m_footer->addWidget(m_accountRow);
    layout->addLayout(m_footer);

    setData(std::move(data));
}

void SidebarView::setData(Data data)
{
    m_data = std::move(data);
    const SidebarSection selected = shownSection(m_data.selection);
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        SidebarItem::Data item = m_items[i]->data();
        item.isSelected = allSidebarSections[i] == selected;
        m_items[i]->setData(item);
    }
    m_accountRow->setData(m_data.account);
}

void SidebarView::setPlanBadge(QWidget* badge)
{
    replace(m_planBadge, badge, *m_header, 1, Qt::AlignVCenter);
}

void SidebarView::setQuotaCard(QWidget* card)
{
    replace(m_quotaCard, card, *m_footer, 0, {});
}

void SidebarView::replace(QPointer<QWidget>& slot, QWidget* widget, QBoxLayout& layout, int index,
                          Qt::Alignment alignment)
{
    if (slot == widget)
        return;
    delete slot.data();
    slot = widget;
    if (widget)
        layout.insertWidget(index, widget, 0, alignment);
}

} // namespace ondrila
