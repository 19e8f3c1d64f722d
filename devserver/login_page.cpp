#include "devserver/login_page.h"

#include "devserver/dev_server.h"

#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

namespace ondrila {
namespace {

using StatusCode = QHttpServerResponder::StatusCode;

QByteArray page(const QString& title, const QString& body, const QString& redirect = {})
{
    const QString refresh = redirect.isEmpty()
                                ? QString()
                                : QStringLiteral("<meta http-equiv=\"refresh\" content=\"0;url=%1\">")
                                      .arg(redirect.toHtmlEscaped());
    return QStringLiteral("<!doctype html><html><head><meta charset=\"utf-8\"><title>%1</title>%2</head>"
                          "<body>%3</body></html>")
        .arg(title.toHtmlEscaped(), refresh, body)
        .toUtf8();
}

QHttpServerResponse refusal(const QString& text)
{
    return QHttpServerResponse("text/html; charset=utf-8",
                               page(QStringLiteral("Sign-in link incomplete"), QStringLiteral("<p>%1</p>").arg(text.toHtmlEscaped())),
                               StatusCode::BadRequest);
}

// A custom scheme of the program, never one a browser would run or fetch.
bool isProgramScheme(const QString& scheme)
{
    static const QRegularExpression pattern(QStringLiteral("^[a-z][a-z0-9+.-]*$"));
    static const QStringList refused = {
        QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("javascript"), QStringLiteral("data"),
        QStringLiteral("file"), QStringLiteral("blob"),  QStringLiteral("about"),      QStringLiteral("vbscript"),
    };
    return pattern.match(scheme).hasMatch() && !refused.contains(scheme);
}

QString encoded(const QString& text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

} // namespace

void addLoginPage(DevServer& server, QHttpServer& http)
{
    http.route(QStringLiteral("/login"), QHttpServerRequest::Method::Get, [&server](const QHttpServerRequest& request) {
        const QUrlQuery query(request.url());
        const QString challenge = query.queryItemValue(QStringLiteral("challenge"));
        const QString state = query.queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded);
        const QString scheme = query.queryItemValue(QStringLiteral("scheme"));
        static const QRegularExpression challengePattern(QStringLiteral("^[A-Za-z0-9_-]{43}$"));
        if (!challengePattern.match(challenge).hasMatch())
            return refusal(QStringLiteral("The sign-in link has no valid challenge."));
        if (state.isEmpty())
            return refusal(QStringLiteral("The sign-in link has no state."));
        if (!isProgramScheme(scheme))
            return refusal(QStringLiteral("The sign-in link names no program to return to."));
        if (server.state().accounts.empty())
            return refusal(QStringLiteral("There is no account to sign in as."));

        QString callback = scheme + QStringLiteral("://auth/handoff?");
        QString body;
        if (query.queryItemValue(QStringLiteral("deny")) == u"1" || server.state().refusesSignIn) {
            callback += QStringLiteral("error=access_denied&error_description=User+cancelled+the+sign-in&state=")
                        + encoded(state);
            body = QStringLiteral("<p>Sign-in cancelled.");
        } else {
            const DevAccount& account = server.state().accounts.front();
            const QString code = server.state().sessions.issueCode(account.id, challenge);
            callback += QStringLiteral("code=%1&state=%2").arg(encoded(code), encoded(state));
            body = QStringLiteral("<p>Signed in as %1.").arg(account.email.toHtmlEscaped());
        }
        body += QStringLiteral(" <a id=\"continue\" href=\"%1\">Open the desktop app</a></p>").arg(callback.toHtmlEscaped());
        return QHttpServerResponse("text/html; charset=utf-8",
                                   page(QStringLiteral("Sign in to Ondrila"), body, callback));
    });
}

} // namespace ondrila
