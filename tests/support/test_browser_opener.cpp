#include "tests/support/test_browser_opener.h"

#include <QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QRegularExpression>

#include <memory>
#include <utility>

namespace ondrila::test {

TestBrowserOpener::TestBrowserOpener(QString programScheme)
    : m_programScheme(std::move(programScheme))
{
}

bool TestBrowserOpener::open(const QUrl& url)
{
    opened.append(url);
    visit(url, std::exchange(nextSteps, {}));
    return true;
}

QUrl TestBrowserOpener::linkTarget(const QByteArray& html, const QString& id, const QUrl& page)
{
    const QRegularExpression anchor(QStringLiteral("<a id=\"%1\" href=\"([^\"]*)\"").arg(QRegularExpression::escape(id)));
    const QRegularExpressionMatch match = anchor.match(QString::fromUtf8(html));
    if (!match.hasMatch())
        return {};
    QString href = match.captured(1);
    for (const auto& [entity, text] : {std::pair {u"&quot;", u"\""}, std::pair {u"&lt;", u"<"}, std::pair {u"&gt;", u">"},
                                       std::pair {u"&amp;", u"&"}})
        href.replace(QString::fromUtf16(entity), QString::fromUtf16(text));
    return page.resolved(QUrl(href));
}

QCoro::Task<void> TestBrowserOpener::visit(QUrl url, QStringList steps)
{
    ++m_running;
    QNetworkAccessManager manager;
    manager.setProxy(QNetworkProxy::NoProxy);
    for (int hop = 0; hop < 10; ++hop) {
        if (url.scheme().compare(m_programScheme, Qt::CaseInsensitive) == 0) {
            programURLs.append(url);
            if (onProgramURL)
                onProgramURL(url);
            break;
        }
        QNetworkRequest request(url);
        request.setTransferTimeout(10'000);
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        std::unique_ptr<QNetworkReply> reply(co_await manager.get(request));
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (status >= 300 && status < 400) {
            url = url.resolved(QUrl::fromEncoded(reply->rawHeader("Location")));
            continue;
        }
        if (status != 200) {
            errors.append(QStringLiteral("%1 answered %2").arg(url.path()).arg(status));
            break;
        }
        if (steps.isEmpty())
            break;
        const QString step = steps.takeFirst();
        const QUrl next = linkTarget(reply->readAll(), step, url);
        if (next.isEmpty()) {
            errors.append(QStringLiteral("%1 has no link \"%2\"").arg(url.path(), step));
            break;
        }
        url = next;
    }
    --m_running;
}

} // namespace ondrila::test
