#pragma once

#include "app/pages/history_overlay.h"
#include "app/pages/history_sections.h"
#include "core/async/job.h"
#include "ui/design/history_row.h"

#include <QLocale>
#include <QPointer>
#include <QTimeZone>
#include <QWidget>

#include <functional>
#include <stop_token>

class QScrollArea;

namespace ondrila {

class AppEnvironment;
class ApplicationLookup;
class EmptyStatePanel;
class HistoryList;
class HistoryStore;
class ProgressSpinner;
class Pasteboard;
class SymbolButton;

// The History page: the account's entries by day, latest first, each with copy and delete; a
// spinner row at the end while there are further pages, which fetches the next one each time it
// scrolls into view. While there is nothing to list a panel says why. Each showing, and each
// change of the signed-in state while shown, reloads the first page when signed in; hiding the
// page stops that load.
class HistoryView : public QWidget {
    Q_OBJECT

public:
    struct Services {
        HistoryStore& store;
        Pasteboard& pasteboard;
        const ApplicationLookup& applications;
        std::function<bool()> isSignedIn;
        std::function<void()> openSettings; // at the settings' History page
    };

    static constexpr int horizontalPadding = 24;
    static constexpr int topPadding = 16;
    static constexpr int bottomPadding = 24;
    static constexpr int titleSize = 26;
    static constexpr int spinnerRowHeight = 36;

    explicit HistoryView(Services services, QWidget* parent = nullptr);
    ~HistoryView() override;

    // The page on the program's graph, following the account model.
    static HistoryView* make(AppEnvironment& environment);

    // The calendar day of an entry in the zone.
    static QDate day(const HistoryItem& item, const QTimeZone& zone);
    // The entries by day, latest day first; a day keeps the store's order.
    static QList<HistorySection> sections(const QList<HistoryItem>& items, const QTimeZone& zone);
    // The label (the action's name, else the kind's), the application's name when the lookup
    // knows it, and the time of day, joined by " · ".
    static QString subtitle(const HistoryItem& item, const ApplicationLookup& applications,
                            const QLocale& locale = QLocale());
    // The entry's text alone on the clipboard, as plain text.
    static void copy(const HistoryItem& item, Pasteboard& pasteboard);
    // An entry as a HistoryRow shows it.
    static HistoryRow::Data rowData(const HistoryItem& item, const ApplicationLookup& applications);

    // Draws the account's state again, and starts the reload again when the signed-in state
    // differs from the last run's.
    void accountChanged();
    void retry();
    void remove(const HistoryItem& item);

    HistoryOverlay overlay() const { return m_overlay; }
    bool isReloadRunning() const { return m_reload.isActive(); }

    SymbolButton* settingsButton() const { return m_settingsButton; }
    QScrollArea* scrollArea() const { return m_scroll; }
    HistoryList* list() const { return m_list; }
    QWidget* spinnerRow() const { return m_spinnerRow; }
    EmptyStatePanel* emptyState() const { return m_emptyState; }
    ProgressSpinner* loadingIndicator() const { return m_loading; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static QCoro::Task<> runReload(HistoryStore* store, bool signedIn, std::stop_token stop);

    void startReload();
    void render();
    void renderOverlay();
    // The spinner row fetches the next page when it comes into view, once until it leaves.
    void spinnerRowPainted();
    void checkSpinnerRowLeft();

    HistoryStore& m_store;
    Pasteboard& m_pasteboard;
    const ApplicationLookup& m_applications;
    std::function<bool()> m_isSignedIn;
    std::function<void()> m_openSettings;

    Job<> m_reload;
    std::optional<bool> m_reloadedSignedIn; // the signed-in state of the last reload run
    bool m_spinnerRowOnScreen = false;
    HistoryOverlay m_overlay = HistoryOverlay::none;

    SymbolButton* m_settingsButton;
    QScrollArea* m_scroll;
    HistoryList* m_list;
    QWidget* m_spinnerRow;
    QWidget* m_overlayArea;
    EmptyStatePanel* m_emptyState;
    ProgressSpinner* m_loading;
};

} // namespace ondrila
