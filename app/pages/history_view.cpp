#include "app/pages/history_view.h"

#include "app/input/pasteboard.h"
#include "app/pages/empty_state_panel.h"
#include "app/pages/history_list.h"
#include "app/pages/history_texts.h"
#include "app/shell/app_environment.h"
#include "core/auth/auth_model.h"
#include "core/stores/history_store.h"
#include "platform/desktop/application_lookup.h"
#include "ui/account/progress_spinner.h"
#include "ui/design/action_theme.h"
#include "ui/design/symbol_button.h"
#include "ui/design/text_label.h"
#include "ui/hud/accessibility_hidden.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>

namespace ondrila {

namespace {

// The row at the end of the list while there are further pages: a spinner between two spaces.
// Qt paints only what is inside the scroll area's viewport, so a paint tells that the row is on
// screen.
class SpinnerRow : public QWidget {
public:
    SpinnerRow(std::function<void()> onPainted, QWidget* parent)
        : QWidget(parent)
        , m_onPainted(std::move(onPainted))
    {
        setFixedHeight(HistoryView::spinnerRowHeight);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        row->addStretch(1);
        row->addWidget(new ProgressSpinner(this));
        row->addStretch(1);
    }

protected:
    void paintEvent(QPaintEvent*) override { m_onPainted(); }

private:
    std::function<void()> m_onPainted;
};

} // namespace

HistoryView::HistoryView(Services services, QWidget* parent)
    : QWidget(parent)
    , m_store(services.store)
    , m_pasteboard(services.pasteboard)
    , m_applications(services.applications)
    , m_isSignedIn(std::move(services.isSignedIn))
    , m_openSettings(std::move(services.openSettings))
{
    setAutoFillBackground(true);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, topPadding, 0, 0);
    outer->setSpacing(8);

    auto* titleRow = new QHBoxLayout;
    titleRow->setContentsMargins(horizontalPadding, 0, horizontalPadding, 0);
    auto* title = new TextLabel({TextStyle::body, QFont::Medium, ForegroundStyle::primary, false}, this);
    // The sidebar's selected "History" already names the page to assistive technologies.
    hideFromAccessibility(*title);
    title->setText(HistoryTexts::title());
    QFont large = title->font();
    large.setPixelSize(titleSize);
    title->setFont(large);
    titleRow->addWidget(title);
    titleRow->addStretch(1);
    m_settingsButton = new SymbolButton({QStringLiteral("gearshape"), 28, 15}, this);
    m_settingsButton->setAccessibleName(HistoryTexts::settings());
    m_settingsButton->setToolTip(HistoryTexts::settingsTooltip());
    connect(m_settingsButton, &QAbstractButton::clicked, this, [this] { m_openSettings(); });
    titleRow->addWidget(m_settingsButton);
    outer->addLayout(titleRow);

    auto* body = new QGridLayout;
    body->setContentsMargins(0, 0, 0, 0);
    m_scroll = new QScrollArea(this);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setFocusPolicy(Qt::NoFocus); // the list is the page's stop in the Tab order
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(horizontalPadding, 0, horizontalPadding, bottomPadding);
    column->setSpacing(0);
    m_list = new HistoryList({.rowData = [this](const HistoryItem& item) { return rowData(item, m_applications); },
                              .onCopy = [this](const HistoryItem& item) { copy(item, m_pasteboard); },
                              .onDelete = [this](const HistoryItem& item) { remove(item); }},
                             content);
    m_list->setScrollArea(m_scroll);
    column->addWidget(m_list);
    m_spinnerRow = new SpinnerRow([this] { spinnerRowPainted(); }, content);
    m_spinnerRow->hide();
    column->addWidget(m_spinnerRow);
    column->addStretch(1);
    m_scroll->setWidget(content);
    body->addWidget(m_scroll, 0, 0);

    m_overlayArea = new QWidget(this);
    auto* overlayColumn = new QVBoxLayout(m_overlayArea);
    overlayColumn->setContentsMargins(horizontalPadding, 0, horizontalPadding, 0);
    m_emptyState = new EmptyStatePanel(
        [this] {
            if (m_overlay == HistoryOverlay::error)
                retry();
            else if (m_overlay == HistoryOverlay::off)
                m_openSettings();
        },
        m_overlayArea);
    overlayColumn->addWidget(m_emptyState, 0, Qt::AlignCenter);
    m_loading = new ProgressSpinner(m_overlayArea);
    m_loading->setAccessibleName(HistoryTexts::loading());
    overlayColumn->addWidget(m_loading, 0, Qt::AlignCenter);
    body->addWidget(m_overlayArea, 0, 0, Qt::AlignCenter);
    outer->addLayout(body, 1);

    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, &HistoryView::checkSpinnerRowLeft);
    m_scroll->viewport()->installEventFilter(this);
    m_spinnerRow->installEventFilter(this);

    for (auto changed : {&HistoryStore::itemsChanged, &HistoryStore::errorMessageChanged,
                         &HistoryStore::hasLoadedChanged, &HistoryStore::canLoadMoreChanged})
        connect(&m_store, changed, this, &HistoryView::render);
    // A load ended: a paint tells whether the spinner row is still on screen, to ask for the next page.
    connect(&m_store, &HistoryStore::isLoadingChanged, m_spinnerRow, qOverload<>(&QWidget::update));
    render();
}

HistoryView::~HistoryView()
{
    m_reload.cancel();
}

HistoryView* HistoryView::make(AppEnvironment& environment)
{
    AuthModel& auth = environment.auth();
    auto* view = new HistoryView({.store = environment.history(),
                                  .pasteboard = environment.pasteboard(),
                                  .applications = *environment.platform().applicationLookup,
                                  .isSignedIn = [&auth] { return auth.isSignedIn(); },
                                  .openSettings = [&environment] { environment.openSettings(SettingsPage::history); }});
    connect(&auth, &AuthModel::statusChanged, view, &HistoryView::accountChanged);
    connect(&auth, &AuthModel::meChanged, view, &HistoryView::accountChanged);
    return view;
}

QString HistoryView::subtitle(const HistoryItem& item, const ApplicationLookup& applications, const QLocale& locale)
{
    QStringList parts {item.actionName.value_or(HistoryTexts::kindLabel(item.kind))};
    if (item.app) {
        QString name = applications.name(*item.app);
        name.remove(QStringLiteral(".app"));
        if (!name.isEmpty())
            parts.append(name);
    }
    parts.append(locale.toString(item.createdAt.toLocalTime().time(), QLocale::ShortFormat));
    return parts.join(HistoryTexts::captionSeparator());
}

void HistoryView::copy(const HistoryItem& item, Pasteboard& pasteboard)
{
    pasteboard.copyToClipboard(item.output);
}

HistoryRow::Data HistoryView::rowData(const HistoryItem& item, const ApplicationLookup& applications)
{
    return {ActionTheme::forKind(item.kind), item.output, subtitle(item, applications)};
}

void HistoryView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
    startReload();
}

void HistoryView::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (event->spontaneous())
        return;
    m_reload.cancel();
    m_spinnerRowOnScreen = false;
}

bool HistoryView::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize || event->type() == QEvent::Move)
        checkSpinnerRowLeft();
    return QWidget::eventFilter(watched, event);
}

void HistoryView::accountChanged()
{
    render();
    if (isVisible() && m_reloadedSignedIn != m_isSignedIn())
        startReload();
}

void HistoryView::startReload()
{
    m_reload.cancel();
    const bool signedIn = m_isSignedIn();
    m_reloadedSignedIn = signedIn;
    m_reload.start([this, signedIn](std::stop_token stop) {
        return runReload(&m_store, signedIn, std::move(stop));
    });
}

QCoro::Task<> HistoryView::runReload(HistoryStore* store, bool signedIn, std::stop_token stop)
{
    if (signedIn)
        co_await store->refresh(std::move(stop));
}

void HistoryView::retry()
{
    QCoro::Task<> reloading = m_store.refresh();
    Q_UNUSED(reloading);
}

void HistoryView::remove(const HistoryItem& item)
{
    QCoro::Task<> removing = m_store.remove(item);
    Q_UNUSED(removing);
}

void HistoryView::render()
{
    m_list->setSections(sections(m_store.items(), QTimeZone::systemTimeZone()));
    m_spinnerRow->setVisible(m_store.canLoadMore());
    if (!m_store.canLoadMore())
        m_spinnerRowOnScreen = false;
    renderOverlay();
}

void HistoryView::renderOverlay()
{
    m_overlay = historyOverlay({.hasItems = !m_store.items().isEmpty(),
                                .isSignedIn = m_isSignedIn(),
                                .hasError = m_store.errorMessage().has_value(),
                                .hasLoaded = m_store.hasLoaded(),
                                .retention = m_store.retention()});
    m_overlayArea->setVisible(m_overlay != HistoryOverlay::none);
    m_loading->setVisible(m_overlay == HistoryOverlay::loading);
    m_emptyState->setVisible(m_overlay != HistoryOverlay::none && m_overlay != HistoryOverlay::loading);
    switch (m_overlay) {
    case HistoryOverlay::signedOut:
        m_emptyState->setData({QStringLiteral("clock"), HistoryTexts::signedOutTitle(),
                               HistoryTexts::signedOutDescription(), std::nullopt});
        break;
    case HistoryOverlay::error:
        m_emptyState->setData({QStringLiteral("exclamationmark.triangle"), HistoryTexts::errorTitle(),
                               m_store.errorMessage().value_or(QString()), HistoryTexts::tryAgain()});
        break;
    case HistoryOverlay::empty:
        m_emptyState->setData({QStringLiteral("clock"), HistoryTexts::emptyTitle(),
                               HistoryTexts::emptyDescription(), std::nullopt});
        break;
    case HistoryOverlay::off:
        m_emptyState->setData({QStringLiteral("clock.badge.xmark"), HistoryTexts::offTitle(),
                               HistoryTexts::offDescription(), HistoryTexts::changeInSettings()});
        break;
    case HistoryOverlay::none:
    case HistoryOverlay::loading:
        break;
    }
}

void HistoryView::spinnerRowPainted()
{
    // While the store loads it takes no further request: the row asks once that load has ended.
    if (m_spinnerRowOnScreen || !m_store.canLoadMore() || m_store.isLoading())
        return;
    m_spinnerRowOnScreen = true;
    QCoro::Task<> loading = m_store.loadMore();
    Q_UNUSED(loading);
}

void HistoryView::checkSpinnerRowLeft()
{
    const QRect row(m_spinnerRow->mapTo(m_scroll->viewport(), QPoint(0, 0)), m_spinnerRow->size());
    if (!m_spinnerRow->isVisible() || !row.intersects(m_scroll->viewport()->rect()))
        m_spinnerRowOnScreen = false;
}

} // namespace ondrila
