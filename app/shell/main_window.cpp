#include "app/shell/main_window.h"

#include "app/shell/app_environment.h"
#include "app/shell/app_settings.h"
#include "app/shell/avatar_loader.h"
#include "app/shell/billing_inputs.h"
#include "app/shell/main_window_sheets.h"
#include "app/shell/sidebar_view.h"
#include "app/shell/status_banner_list.h"
#include "app/shell/window_commands.h"
#include "core/auth/auth_model.h"
#include "platform/windows/panel_window_system.h"
#include "ui/design/view_environment.h"

#include <QCloseEvent>
#include <QMenuBar>
#include <QShortcut>
#include <QSplitter>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace ondrila {

namespace {

// The factory's view, or an empty place when none is registered.
QWidget* build(const MainWindowViews::Factory& factory, AppEnvironment& environment)
{
    QWidget* view = factory ? factory(environment) : nullptr;
    return view ? view : new QWidget;
}

} // namespace

MainWindow::MainWindow(AppEnvironment& environment, MainWindowViews views, QWidget* parent)
    : QWidget(parent)
    , m_environment(environment)
    , m_views(std::move(views))
    , m_layout(new QVBoxLayout(this))
    , m_sheets(new MainWindowSheets(*this, environment, m_views))
    , m_avatar(new AvatarLoader(AvatarLoader::defaultTimeout, this))
{
    setObjectName(QStringLiteral("main"));
    setWindowTitle(QStringLiteral("Ondrila"));
    resize(defaultSize);

    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    setMinimumSize(minimumContentSize);
    ViewEnvironment look = viewEnvironment(*this);
    look.compositing = environment.platform().panelWindows->isCompositing();
    setViewEnvironment(*this, look);
    followEnvironment();
    refreshContent();
}

MainWindow::~MainWindow() = default;

void MainWindow::followEnvironment()
{
    AppSettings& settings = m_environment.settings();
    AuthModel& auth = m_environment.auth();
    connect(&settings, &AppSettings::hasCompletedOnboardingChanged, this, &MainWindow::refreshContent);
    connect(&auth, &AuthModel::statusChanged, this, &MainWindow::refreshContent);
    connect(&auth, &AuthModel::statusChanged, this, &MainWindow::refreshAccountViews);
    connect(&auth, &AuthModel::meChanged, this, &MainWindow::refreshAccountViews);
    connect(&m_environment, &AppEnvironment::sidebarSelectionChanged, this, &MainWindow::showSelectedPage);
    connect(m_avatar, &AvatarLoader::imageChanged, this, &MainWindow::refreshSidebar);
}

void MainWindow::refreshContent()
{
    if (m_environment.auth().isRestoring())
        return; // neither the sign-in screen nor the pages until the saved session has been read
    const MainWindowContent content =
        mainWindowContent(m_environment.settings().hasCompletedOnboarding(), m_environment.auth().isSignedIn());
    if (m_contentWidget && content == m_content)
        return;
    m_content = content;
    // Later: the click that changed the content may still be running inside the old one.
    if (QWidget* old = m_contentWidget) {
        m_layout->removeWidget(old);
        old->hide();
        old->deleteLater();
        m_splitter = nullptr;
        m_sidebar = nullptr;
        m_pages = nullptr;
    }
    switch (content) {
    case MainWindowContent::onboarding: m_contentWidget = build(m_views.onboarding, m_environment); break;
    case MainWindowContent::signIn: m_contentWidget = build(m_views.signIn, m_environment); break;
    case MainWindowContent::splitView: m_contentWidget = makeSplitView(); break;
    }
    m_layout->addWidget(m_contentWidget);
    refreshAccountViews();
}

QWidget* MainWindow::makeSplitView()
{
    auto* splitter = new QSplitter(Qt::Horizontal);
    splitter->setChildrenCollapsible(false);
    splitter->setHandleWidth(1);
    SidebarView::Callbacks callbacks {
        .select = [this](SidebarSection section) { m_environment.setSidebarSelection(section); },
        .account = {
            .openAccount = [this] { m_environment.openSettings(SettingsPage::account); },
            .openHelp = [this] { openHelp(m_environment); },
            .openSettings = [this] { openSettingsSheet(m_environment); },
        },
    };
    m_sidebar = new SidebarView({}, std::move(callbacks), splitter);
    m_sidebar->setMinimumWidth(sidebarMinimumWidth);
    m_sidebar->setMaximumWidth(sidebarMaximumWidth);
    m_pages = new QStackedWidget(splitter);
    for (std::size_t i = 0; i < allSidebarSections.size(); ++i)
        m_pages->addWidget(new QWidget); // each page is built the first time it shows
    splitter->addWidget(m_sidebar);
    splitter->addWidget(m_pages);
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({sidebarIdealWidth, defaultSize.width() - sidebarIdealWidth});
    m_splitter = splitter;
    showSelectedPage();
    return splitter;
}

QWidget* MainWindow::page() const
{
    return m_pages ? m_pages->currentWidget() : nullptr;
}

void MainWindow::showSelectedPage()
{
    refreshSidebar();
    if (!m_pages)
        return;
    const SidebarSection section = shownSection(m_environment.sidebarSelection());
    const int index = int(section);
    if (!m_pages->widget(index)->property("built").toBool()) {
        const MainWindowViews::Factory* factories[] = {&m_views.home, &m_views.dictation, &m_views.actions,
                                                       &m_views.history};
        QWidget* placeholder = m_pages->widget(index);
        QWidget* page = build(*factories[index], m_environment);
        page->setProperty("built", true);
        m_pages->insertWidget(index, page);
        m_pages->removeWidget(placeholder);
        delete placeholder;
    }
    m_pages->setCurrentIndex(index);
}

void MainWindow::refreshSidebar()
{
    if (!m_sidebar)
        return;
    m_sidebar->setData({
        .selection = m_environment.sidebarSelection(),
        .account = {.accountLabel = m_environment.auth().accountLabel(), .avatar = m_avatar->image()},
    });
}

// The avatar, the plan badge and the quota card follow the account.
void MainWindow::refreshAccountViews()
{
    AuthModel& auth = m_environment.auth();
    m_avatar->load(auth.avatarURL());
    if (!m_sidebar)
        return;
    refreshSidebar();
    const std::optional<MeResponse>& me = auth.me();
    const bool loaded = auth.isSignedIn() && me.has_value();
    m_sidebar->setPlanBadge(loaded && m_views.planBadge ? m_views.planBadge(auth.plan()) : nullptr);
    QWidget* card = nullptr;
    if (me && m_views.quotaCard) {
        const bool pastDue = failedPaymentPlan(me).has_value();
        card = m_views.quotaCard(*me, [this, pastDue] {
            const BillingInputs billing = billingInputs(m_environment);
            pastDue ? billing.openPortal() : billing.showPlans();
        });
    }
    m_sidebar->setQuotaCard(card);
}

void MainWindow::present()
{
    show();
    raise();
    activateWindow();
}

void MainWindow::setVisible(bool visible)
{
    // Not at launch: the menu bar's style icon loads every image format plugin, which a program
    // that stays in the tray never needs.
    if (visible && !m_layout->menuBar())
        m_layout->setMenuBar(makeWindowMenuBar(m_environment, this, [this] {
            if (m_quit)
                m_quit();
            else
                hide();
        }));
    QWidget::setVisible(visible);
}

void MainWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Once the window has asked to be mapped: a sheet mapped before its window can end up under
    // it, as the window manager raises the window that maps last.
    QMetaObject::invokeMethod(m_sheets, &MainWindowSheets::sync, Qt::QueuedConnection);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    event->ignore();
    hide();
}

} // namespace ondrila
