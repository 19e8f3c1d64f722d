#include "app/settings/settings_sidebar.h"

#include "app/settings/search_field.h"
#include "app/settings/settings_search.h"
#include "app/settings/settings_texts.h"
#include "ui/design/appearance.h"
#include "ui/design/ondrila_color.h"
#include "ui/design/sidebar_item.h"
#include "ui/design/symbol_icon.h"
#include "ui/design/text_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace ondrila {

namespace {

constexpr int arrowSize = 10;

// "Help & support" with the arrow of a link that leaves the program at its right edge.
SidebarItem* makeHelpLink(const QString& address, std::function<void()> open)
{
    auto* link = new SidebarItem({.title = SettingsTexts::help(), .symbol = QStringLiteral("questionmark.circle")},
                                 std::move(open));
    link->setFixedHeight(SettingsSidebar::helpHeight);
    link->setToolTip(SettingsTexts::helpToolTip(address));
    auto* row = new QHBoxLayout(link);
    row->setContentsMargins(0, 0, SidebarItem::horizontalPadding, 0);
    row->addStretch(1);
    auto* arrow = new QLabel(link);
    arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    arrow->setPixmap(symbolPixmap(QStringLiteral("arrow.up.right"), QSize(arrowSize, arrowSize),
                                  foreground(link->palette(), ForegroundStyle::tertiary), link->devicePixelRatioF()));
    row->addWidget(arrow);
    return link;
}

} // namespace

SettingsSidebar::SettingsSidebar(SettingsPage selection, const QString& helpAddress, Callbacks callbacks,
                                 QWidget* parent)
    : QWidget(parent)
    , m_callbacks(std::move(callbacks))
    , m_selection(selection)
    , m_back(new SidebarItem({.title = SettingsTexts::backToApp(), .symbol = QStringLiteral("arrow.left")},
                             [this] { m_callbacks.close(); }))
    , m_search(new SearchField)
    , m_scroll(new QScrollArea)
    , m_help(makeHelpLink(helpAddress, [this] { m_callbacks.openHelp(); }))
{
    setFixedWidth(width);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(sideInset, topInset, sideInset, bottomInset);
    column->setSpacing(0);
    m_back->setToolTip(SettingsTexts::backToolTip());
    column->addWidget(m_back);
    column->addSpacing(belowBack);
    column->addWidget(m_search);
    column->addSpacing(belowSearch);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->viewport()->setAutoFillBackground(false);
    column->addWidget(m_scroll, 1);
    column->addWidget(m_help);

    connect(m_search, &SearchField::textChanged, this, [this](const QString& query) {
        relist();
        m_callbacks.queryChanged(query);
    });
    relist();
}

void SettingsSidebar::setSelection(SettingsPage page)
{
    m_selection = page;
    relist();
}

QString SettingsSidebar::query() const
{
    return m_search->text();
}

void SettingsSidebar::relist()
{
    const SettingsPageList list = SettingsPageList::of(m_search->text());
    auto* content = new QWidget;
    content->setAccessibleName(SettingsTexts::pageList());
    content->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_items.clear();
    for (const SettingsCatalogue::Group& group : list.groups) {
        if (!m_items.empty())
            column->addSpacing(groupSpacing);
        auto* header = new TextLabel({.text = TextStyle::callout, .foreground = ForegroundStyle::tertiary}, group.title);
        header->setContentsMargins(headerInset, 0, headerInset, 0);
        column->addWidget(header);
        column->addSpacing(belowHeader);
        for (std::size_t index = 0; index < group.pages.size(); ++index) {
            const SettingsPage page = group.pages[index];
            if (index > 0)
                column->addSpacing(rowSpacing);
            auto* item = new SidebarItem(
                {SettingsCatalogue::title(page), SettingsCatalogue::symbol(page), page == m_selection},
                [this, page] { m_callbacks.select(page); });
            column->addWidget(item);
            m_items.push_back(item);
        }
    }
    m_noMatch = nullptr;
    if (list.noMatchLine) {
        auto* line = new TextLabel({.text = TextStyle::callout, .foreground = ForegroundStyle::secondary, .wraps = true},
                                   *list.noMatchLine);
        line->setContentsMargins(headerInset, 0, headerInset, 0);
        line->setAccessibleName(*list.noMatchLine);
        column->addWidget(line);
        m_noMatch = line;
    }
    column->addStretch(1);
    // The old list goes later: the click of one of its rows may be what lists again.
    if (QWidget* old = m_scroll->takeWidget())
        old->deleteLater();
    m_list = content;
    m_scroll->setWidget(content);
    content->setAutoFillBackground(false); // the sidebar paints its surface
}

void SettingsSidebar::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), OndrilaColor::surfaceSecondary.resolved(appearanceOf(*this)));
}

} // namespace ondrila
