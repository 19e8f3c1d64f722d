#pragma once

#include "core/api/history_item.h"
#include "core/api/me_response.h"
#include "core/async/job.h"
#include "ui/design/stats_strip.h"

#include <QDateTime>
#include <QLocale>
#include <QWidget>

#include <functional>
#include <optional>
#include <stop_token>
#include <vector>

namespace ondrila {

class ActionCard;
class AppEnvironment;
class AppSettings;
class ApplicationLookup;
class DisplayTitle;
class HistoryRow;
class HistoryStore;
class OndrilaButton;
class PageCard;
class Pasteboard;

// The Home page: the status banners, a greeting over the line that names the Dictate shortcut,
// a card for each of Dictate, Edit and Ask with its keys, the account's all-time figures, and
// the three latest History entries with "See all". Showing it, and each change of the signed-in
// state while shown, loads History when signed in and it was never loaded.
class HomeView : public QWidget {
    Q_OBJECT

public:
    struct Services {
        HistoryStore& history;
        AppSettings& settings;
        Pasteboard& pasteboard;
        const ApplicationLookup& applications;
        std::function<bool()> isSignedIn;
        std::function<std::optional<MeResponse>()> account;
        std::function<void()> selectHistory;
        std::function<QDateTime()> now;
        QWidget* banners = nullptr; // the page takes it; none leaves the place empty
    };

    static constexpr int maxColumnWidth = 1120;
    static constexpr int horizontalPadding = 24;
    static constexpr int topPadding = 4;
    static constexpr int bottomPadding = 24;
    static constexpr int spacing = 24;
    static constexpr qreal titleSize = 34;
    static constexpr int cardMinimumWidth = 170;
    static constexpr int recentSpacing = 8;
    static constexpr int recentHorizontalPadding = 16;
    static constexpr int recentVerticalPadding = 8;
    static constexpr qsizetype recentCount = 3;

    explicit HomeView(Services services, QWidget* parent = nullptr);
    ~HomeView() override;

    // The page on the program's graph, following the account model and the shortcuts.
    static HomeView* make(AppEnvironment& environment);

    // "Good morning" (5 to 11), "Good afternoon" (12 to 17) or "Good evening", then ", " and the
    // first space-separated word of the display name; the greeting alone without a name, or when
    // the name holds "@".
    static QString greeting(int hour, const std::optional<QString>& displayName);
    // Minutes, words, words per minute and minutes saved of the account's all-time totals (zero
    // without account data), formatted in the locale.
    static std::vector<StatsStrip::Stat> stats(const std::optional<MeResponse>& account, const QLocale& locale);

    void seeAll();
    // Draws the greeting and figures again, and starts the load again when the signed-in state
    // differs from the last run's.
    void accountChanged();

    bool isLoadRunning() const { return m_load.isActive(); }
    DisplayTitle* title() const { return m_title; }
    const std::vector<ActionCard*>& cards() const { return m_cards; }
    StatsStrip* statsStrip() const { return m_stats; }
    QWidget* recentBlock() const { return m_recent; }
    const std::vector<HistoryRow*>& recentRows() const { return m_recentRows; }
    OndrilaButton* seeAllButton() const { return m_seeAll; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    static QCoro::Task<> runLoad(HistoryStore* store, bool signedIn, std::stop_token stop);

    void startLoad();
    void renderTitle();
    void renderCards();
    void renderRecent();

    HistoryStore& m_history;
    AppSettings& m_settings;
    Pasteboard& m_pasteboard;
    const ApplicationLookup& m_applications;
    std::function<bool()> m_isSignedIn;
    std::function<std::optional<MeResponse>()> m_account;
    std::function<void()> m_selectHistory;
    std::function<QDateTime()> m_now;

    Job<> m_load;
    std::optional<bool> m_loadedSignedIn; // the signed-in state of the last load run

    DisplayTitle* m_title;
    QWidget* m_cardRow;
    std::vector<ActionCard*> m_cards;
    StatsStrip* m_stats;
    QWidget* m_recent;
    PageCard* m_recentBox;
    std::vector<HistoryRow*> m_recentRows;
    std::vector<QWidget*> m_recentDividers;
    QList<HistoryItem> m_recentItems; // what the rows show
    OndrilaButton* m_seeAll;
};

} // namespace ondrila
