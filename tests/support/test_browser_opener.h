#pragma once

#include "platform/desktop/url_opener.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

namespace ondrila::test {

// The browser of flows against the development server, in the test process: opening a page
// fetches it and follows, page after page, the links named by `nextSteps` (their ids) and any
// redirect; the program's own URL it lands on goes to `onProgramURL`, as a desktop hands it to
// the program. Main thread.
class TestBrowserOpener final : public UrlOpener {
public:
    explicit TestBrowserOpener(QString programScheme = QStringLiteral("ondrila"));

    // The link ids the next opened page is walked through; used up by that open().
    QStringList nextSteps;
    // Where the visits end; until set, the URLs only gather in `programURLs`.
    std::function<void(const QUrl&)> onProgramURL;

    QList<QUrl> opened;
    QList<QUrl> programURLs;
    // What went wrong in a visit: a page that failed, a link it did not have.
    QStringList errors;
    int visitsRunning() const { return m_running; }

    // Starts the visit and says the browser started.
    bool open(const QUrl& url) override;

    // The href of the link with this id, resolved against the page; empty when there is none.
    static QUrl linkTarget(const QByteArray& html, const QString& id, const QUrl& page);

private:
    QCoro::Task<void> visit(QUrl url, QStringList steps);

    const QString m_programScheme;
    int m_running = 0;
};

} // namespace ondrila::test
