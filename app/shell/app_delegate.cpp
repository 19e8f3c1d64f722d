#include "app/shell/app_delegate.h"

#include "app/account/billing_model.h"
#include "app/shell/app_environment.h"
#include "app/shell/updater.h"
#include "app/shell/url_route.h"
#include "core/auth/app_config.h"
#include "core/auth/auth_model.h"

#include <QApplication>
#include <QEvent>
#include <QLoggingCategory>
#include <QSystemTrayIcon>
#include <QWidget>

namespace ondrila {

namespace {

Q_LOGGING_CATEGORY(lcDelegate, "com.ondrila.app.delegate")

bool isMainWindow(const QWidget* widget)
{
    return widget->isWindow() && widget->objectName().startsWith(QStringLiteral("main"));
}

// Fire and forget: the account model reports its own failures.
QCoro::Task<> completeHandoff(QPointer<AuthModel> auth, QString url)
{
    if (!auth)
        co_return;
    co_await auth->handleHandoff(std::move(url));
}

} // namespace

AppDelegate::AppDelegate(AppEnvironment& environment, Updater& updater, std::function<void(int)> exit,
                         std::function<bool()> hasTray, QObject* parent)
    : QObject(parent)
    , m_environment(environment)
    , m_updater(updater)
    , m_exit(std::move(exit))
    , m_hasTray(std::move(hasTray))
{
    QCoreApplication::instance()->installEventFilter(this);
}

bool AppDelegate::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Quit || watched != QCoreApplication::instance())
        return false;
    qCInfo(lcDelegate) << "Quit event";
    requestTermination(true);
    return true;
}

bool AppDelegate::defaultHasTray()
{
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void AppDelegate::finishLaunching(bool loginItemLaunch)
{
    if (AppConfig::isRunningTests())
        return;
    m_environment.start();
    m_updater.start();
    if (loginItemLaunch) {
        closeMainWindows();
    } else if (m_environment.auth().isRestoring()) {
        // The window opens with its content: once the saved session has been read.
        auto* opened = new QObject(this);
        connect(&m_environment.auth(), &AuthModel::statusChanged, opened, [this, opened] {
            if (m_environment.auth().isRestoring())
                return;
            opened->deleteLater();
            m_environment.openMainWindow();
        });
    } else {
        m_environment.openMainWindow();
    }
}

bool AppDelegate::requestTermination(bool systemQuit)
{
    if (m_terminated)
        return true;
    const bool testHost = AppConfig::isRunningTests();
    if (!m_allowsTermination && !testHost && !systemQuit) {
        hideToMenuBar();
        return false;
    }
    m_terminated = true;
    if (!testHost)
        m_environment.shutdown();
    Q_EMIT terminating();
    m_exit(0);
    return true;
}

void AppDelegate::quitFromTray()
{
    setAllowsTermination(true);
    hideToMenuBar();
    requestTermination();
}

void AppDelegate::quitFromWindow()
{
    if (m_hasTray())
        hideToMenuBar();
    else
        quitFromTray();
}

void AppDelegate::hideToMenuBar()
{
    m_environment.setShowsSettings(false);
    m_environment.billing().setShowsPicker(false);
    closeMainWindows();
}

void AppDelegate::handleOpenURLs(const QStringList& urls)
{
    for (const QString& url : urls) {
        switch (routeFor(m_environment.config(), url)) {
        case UrlRoute::billing:
            qCInfo(lcDelegate) << "Billing return received:" << loggableUrl(url);
            m_environment.billing().handleCallback(url);
            break;
        case UrlRoute::authHandoff:
            qCInfo(lcDelegate) << "Sign-in handoff received:" << loggableUrl(url);
            completeHandoff(&m_environment.auth(), url);
            m_environment.openMainWindow();
            break;
        case UrlRoute::ignored:
            qCInfo(lcDelegate) << "Ignored a URL that is not the program's:" << loggableUrl(url);
            break;
        }
    }
}

void AppDelegate::handleMessages(const QStringList& messages)
{
    if (messages == QStringList {reopenMessage}) {
        if (!hasVisibleMainWindow())
            m_environment.openMainWindow();
        return;
    }
    handleOpenURLs(messages);
}

void AppDelegate::closeMainWindows()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (isMainWindow(window))
            window->hide();
    }
}

bool AppDelegate::hasVisibleMainWindow()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (isMainWindow(window) && window->isVisible())
            return true;
    }
    return false;
}

} // namespace ondrila
