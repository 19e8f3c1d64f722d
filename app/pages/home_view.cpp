#include "app/pages/home_view.h"

#include "app/onboarding/stage_divider.h"
#include "app/pages/history_view.h"
#include "app/pages/home_texts.h"
#include "app/pages/page_card.h"
#include "app/shell/app_environment.h"
#include "app/shell/app_settings.h"
#include "app/shell/status_banners.h"
#include "core/auth/auth_model.h"
#include "core/stores/history_store.h"
#include "core/stores/usage_stats.h"
#include "ui/design/action_card.h"
#include "ui/design/action_illustration.h"
#include "ui/design/display_title.h"
#include "ui/design/history_row.h"
#include "ui/design/ondrila_button.h"
#include "ui/design/ondrila_radius.h"
#include "ui/design/text_label.h"

#include <QBoxLayout>
#include <QScrollArea>
#include <QShowEvent>

#include <cmath>

namespace ondrila {

namespace {

constexpr std::array actionKinds {ActionKind::dictate, ActionKind::edit, ActionKind::ask};

const Shortcut& shortcutOf(const ShortcutSet& shortcuts, ActionKind kind)
{
    switch (kind) {
    case ActionKind::dictate: return shortcuts.dictate;
    case ActionKind::edit: return shortcuts.edit;
    case ActionKind::ask: return shortcuts.ask;
    }
    return shortcuts.dictate;
}

// Takes the widget off the page now; it is deleted from the event loop, since it may be the row
// whose button is being handled.
void discard(QWidget* widget)
{
    widget->hide();
    widget->deleteLater();
}

} // namespace

HomeView::HomeView(Services services, QWidget* parent)
    : QWidget(parent)
    , m_history(services.history)
    , m_settings(services.settings)
    , m_pasteboard(services.pasteboard)
    , m_applications(services.applications)
    , m_isSignedIn(std::move(services.isSignedIn))
    , m_account(std::move(services.account))
    , m_selectHistory(std::move(services.selectHistory))
    , m_now(std::move(services.now))
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    outer->addWidget(scroll);

    auto* page = new QWidget;
    auto* centred = new QHBoxLayout(page);
    centred->setContentsMargins(0, 0, 0, 0);
    auto* columnWidget = new QWidget(page);
    columnWidget->setMaximumWidth(maxColumnWidth);
    centred->addWidget(columnWidget, 1);
    auto* column = new QVBoxLayout(columnWidget);
    column->setContentsMargins(horizontalPadding, topPadding, horizontalPadding, bottomPadding);
    column->setSpacing(spacing);

    if (services.banners) {
        services.banners->setParent(columnWidget);
        column->addWidget(services.banners);
    }

    m_title = new DisplayTitle({.lead = QString(), .tail = std::nullopt, .eyebrow = std::nullopt, .eyebrowTint = {},
                                .size = titleSize},
                               columnWidget);
    column->addWidget(m_title);

    m_cardRow = new QWidget(columnWidget);
    auto* cards = new QHBoxLayout(m_cardRow);
    // The cards' shadows reach past their edges into the gaps.
    cards->setContentsMargins(-ActionCard::shadowMargins.left(), 0, -ActionCard::shadowMargins.right(), 0);
    cards->setSpacing(0);
    column->addWidget(m_cardRow);

    m_stats = new StatsStrip({HomeTexts::allTime(), {}}, columnWidget);
    column->addWidget(m_stats);

    m_recent = new QWidget(columnWidget);
    auto* recent = new QVBoxLayout(m_recent);
    recent->setContentsMargins(0, 0, 0, 0);
    recent->setSpacing(recentSpacing);
    auto* header = new QHBoxLayout;
    header->addWidget(new TextLabel({TextStyle::title3, QFont::DemiBold, ForegroundStyle::primary, false},
                                    HomeTexts::recent(), m_recent));
    header->addStretch(1);
    m_seeAll = new OndrilaButton({HomeTexts::seeAll(), {}, ButtonStyle::link}, m_recent);
    m_seeAll->setAccessibleName(HomeTexts::seeAll());
    connect(m_seeAll, &QAbstractButton::clicked, this, &HomeView::seeAll);
    header->addWidget(m_seeAll);
    recent->addLayout(header);
    m_recentBox = new PageCard(0, m_recent);
    m_recentBox->setCornerRadius(OndrilaRadius::medium);
    m_recentBox->column()->setContentsMargins(recentHorizontalPadding, recentVerticalPadding,
                                              recentHorizontalPadding, recentVerticalPadding);
    recent->addWidget(m_recentBox);
    column->addWidget(m_recent);
    column->addStretch(1);
    scroll->setWidget(page);

    connect(&m_settings, &AppSettings::shortcutsChanged, this, [this] {
        renderTitle();
        renderCards();
    });
    connect(&m_history, &HistoryStore::itemsChanged, this, &HomeView::renderRecent);
    renderTitle();
    renderCards();
    m_stats->setData({HomeTexts::allTime(), stats(m_account(), locale())});
    renderRecent();
}

HomeView::~HomeView()
{
    m_load.cancel();
}

HomeView* HomeView::make(AppEnvironment& environment)
{
    AuthModel& auth = environment.auth();
    auto* view = new HomeView({.history = environment.history(),
                               .settings = environment.settings(),
                               .pasteboard = environment.pasteboard(),
                               .applications = *environment.platform().applicationLookup,
                               .isSignedIn = [&auth] { return auth.isSignedIn(); },
                               .account = [&auth] { return auth.me(); },
                               .selectHistory = [&environment] { environment.setSidebarSelection(SidebarSection::history); },
                               .now = [] { return QDateTime::currentDateTime(); },
                               .banners = new StatusBanners(environment)});
    connect(&auth, &AuthModel::statusChanged, view, &HomeView::accountChanged);
    connect(&auth, &AuthModel::meChanged, view, &HomeView::accountChanged);
    return view;
}

QString HomeView::greeting(int hour, const std::optional<QString>& displayName)
{
    const QString greeting = hour >= 5 && hour <= 11 ? HomeTexts::goodMorning()
        : hour >= 12 && hour <= 17                   ? HomeTexts::goodAfternoon()
                                                     : HomeTexts::goodEvening();
    if (!displayName || displayName->contains(u'@'))
        return greeting;
    const QStringList words = displayName->split(u' ', Qt::SkipEmptyParts);
    if (words.isEmpty())
        return greeting;
    return greeting + QStringLiteral(", ") + words.first();
}

std::vector<StatsStrip::Stat> HomeView::stats(const std::optional<MeResponse>& account, const QLocale& locale)
{
    const MeStats totals = account ? account->stats : MeStats {};
    const UsageStats usage = UsageStats::from({{totals.words, totals.audioMs}});
    const double minutes = std::round(usage.minutes * 10) / 10;
    return {
        {QStringLiteral("clock"), locale.toString(minutes, 'f', QLocale::FloatingPointShortest), HomeTexts::minutesUnit()},
        {QStringLiteral("text.word.spacing"), locale.toString(usage.words), HomeTexts::wordsUnit()},
        {QStringLiteral("bolt"), QString::number(usage.wordsPerMinute.value_or(0)), HomeTexts::wordsPerMinuteUnit()},
        {QStringLiteral("hourglass"), locale.toString(std::round(usage.minutesSaved), 'f', 0),
         HomeTexts::minutesSavedUnit()},
    };
}

void HomeView::seeAll()
{
    m_selectHistory();
}

void HomeView::accountChanged()
{
    renderTitle();
    m_stats->setData({HomeTexts::allTime(), stats(m_account(), locale())});
    if (isVisible() && m_loadedSignedIn != m_isSignedIn())
        startLoad();
}

void HomeView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
    renderTitle();
    startLoad();
}

void HomeView::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (!event->spontaneous())
        m_load.cancel();
}

void HomeView::startLoad()
{
    m_load.cancel();
    const bool signedIn = m_isSignedIn();
    m_loadedSignedIn = signedIn;
    m_load.start([this, signedIn](std::stop_token stop) { return runLoad(&m_history, signedIn, std::move(stop)); });
}

QCoro::Task<> HomeView::runLoad(HistoryStore* store, bool signedIn, std::stop_token stop)
{
    if (signedIn && !store->hasLoaded())
        co_await store->refresh(std::move(stop));
}

void HomeView::renderTitle()
{
    const std::optional<MeResponse> account = m_account();
    const std::optional<QString> name = account ? account->profile.displayName : std::nullopt;
    m_title->setData({.lead = greeting(m_now().time().hour(), name) + u'.',
                      .tail = HomeTexts::pressToTalk(m_settings.shortcuts().dictate.keyLabels()),
                      .eyebrow = std::nullopt,
                      .eyebrowTint = {},
                      .size = titleSize});
}

void HomeView::renderCards()
{
    for (ActionCard* card : m_cards)
        delete card;
    m_cards.clear();
    const ShortcutSet shortcuts = m_settings.shortcuts();
    for (const ActionKind kind : actionKinds) {
        auto* card = new ActionCard({ActionTheme::forKind(kind), HomeTexts::cardTitle(kind), HomeTexts::cardBlurb(kind),
                                     shortcutOf(shortcuts, kind).keyLabels()},
                                    new ActionIllustration(kind), m_cardRow);
        card->setMinimumWidth(cardMinimumWidth + ActionCard::shadowMargins.left() + ActionCard::shadowMargins.right());
        m_cardRow->layout()->addWidget(card);
        static_cast<QHBoxLayout*>(m_cardRow->layout())->setStretchFactor(card, 1);
        m_cards.push_back(card);
    }
}

void HomeView::renderRecent()
{
    const QList<HistoryItem> items = m_history.items().mid(0, recentCount);
    m_recent->setVisible(!items.isEmpty());
    if (items == m_recentItems)
        return;
    m_recentItems = items;
    for (QWidget* gone : m_recentRows)
        discard(gone);
    for (QWidget* gone : m_recentDividers)
        discard(gone);
    m_recentRows.clear();
    m_recentDividers.clear();
    QVBoxLayout* rows = m_recentBox->column();
    for (const HistoryItem& item : items) {
        if (!m_recentRows.empty()) {
            auto* divider = new StageDivider(1, m_recentBox);
            rows->addWidget(divider);
            m_recentDividers.push_back(divider);
        }
        auto* row = new HistoryRow(HistoryView::rowData(item, m_applications),
                                   {.onCopy = [this, item] { HistoryView::copy(item, m_pasteboard); },
                                    .onDelete =
                                        [this, item] {
                                            QCoro::Task<> removing = m_history.remove(item);
                                            Q_UNUSED(removing);
                                        }},
                                   sleepFor, m_recentBox);
        rows->addWidget(row);
        m_recentRows.push_back(row);
    }
}

} // namespace ondrila
