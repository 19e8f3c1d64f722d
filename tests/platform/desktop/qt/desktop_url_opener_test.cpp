#include "platform/desktop/qt/desktop_url_opener.h"

#include <QDesktopServices>

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;

// Stands in for the browser: QDesktopServices hands URLs of its schemes to it.
class Browser : public QObject {
    Q_OBJECT

public:
    QList<QUrl> opened;

public Q_SLOTS:
    void show(const QUrl& url) { opened.append(url); }
};

TEST(DesktopUrlOpenerTest, OpensOnlyWebPages)
{
    Browser browser;
    for (const QString& scheme : {u"https"_s, u"http"_s, u"file"_s, u"javascript"_s})
        QDesktopServices::setUrlHandler(scheme, &browser, "show");
    DesktopUrlOpener opener;
    EXPECT_TRUE(opener.open(QUrl(u"https://ondrila.test/login?from=app"_s)));
    EXPECT_TRUE(opener.open(QUrl(u"http://127.0.0.1:8787/login"_s)));
    EXPECT_FALSE(opener.open(QUrl(u"file:///etc/passwd"_s)));
    EXPECT_FALSE(opener.open(QUrl(u"javascript:alert(1)"_s)));
    for (const QString& scheme : {u"https"_s, u"http"_s, u"file"_s, u"javascript"_s})
        QDesktopServices::unsetUrlHandler(scheme);
    EXPECT_EQ(browser.opened, (QList<QUrl>{QUrl(u"https://ondrila.test/login?from=app"_s),
                                           QUrl(u"http://127.0.0.1:8787/login"_s)}));
}

} // namespace
} // namespace ondrila

#include "desktop_url_opener_test.moc"
