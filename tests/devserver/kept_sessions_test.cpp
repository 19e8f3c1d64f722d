#include "devserver/dev_sessions.h"
#include "tests/core/audio/log_capture.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

#include <sys/stat.h>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;

const QString kVerifier = u"dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk"_s;
const QString kChallenge = u"E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM"_s;

DevSessions::Grant signIn(DevSessions& sessions)
{
    return *sessions.redeem(sessions.issueCode(u"acct"_s, kChallenge), kVerifier);
}

// A server started again on the file.
std::unique_ptr<DevSessions> restarted(const QString& path)
{
    auto sessions = std::make_unique<DevSessions>();
    sessions->keepIn(path);
    return sessions;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

int modeOf(const QString& path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? static_cast<int>(info.st_mode & 0777) : -1;
}

TEST(KeptSessionsTest, RefreshTokensOutliveRestartsWithTheirRotationAndReuseRules)
{
    const QTemporaryDir dir;
    const QString path = dir.filePath(u"state/sessions.json"_s);
    DevSessions::RefreshRefusal refusal{};
    auto first = restarted(path);
    const DevSessions::Grant signedIn = signIn(*first);
    const DevSessions::Grant rotated = *first->refresh(signedIn.refreshToken, refusal);
    const DevSessions::Grant loggedOut = signIn(*first);
    ASSERT_TRUE(first->logout(loggedOut.accessToken));

    auto second = restarted(path);
    EXPECT_FALSE(second->acceptsAccessToken(rotated.accessToken)); // access tokens are not kept
    const std::optional<DevSessions::Grant> renewed = second->refresh(rotated.refreshToken, refusal);
    ASSERT_TRUE(renewed);
    EXPECT_EQ(renewed->accountId, u"acct"_s);
    EXPECT_TRUE(second->acceptsAccessToken(renewed->accessToken));
    EXPECT_FALSE(second->refresh(loggedOut.refreshToken, refusal));
    EXPECT_EQ(refusal, DevSessions::RefreshRefusal::notFound);

    auto third = restarted(path);
    EXPECT_FALSE(third->refresh(rotated.refreshToken, refusal)); // spent in the second run
    EXPECT_EQ(refusal, DevSessions::RefreshRefusal::alreadyUsed);

    auto fourth = restarted(path);
    EXPECT_FALSE(fourth->refresh(renewed->refreshToken, refusal)); // its session ended for the reuse
    EXPECT_EQ(refusal, DevSessions::RefreshRefusal::notFound);
}

TEST(KeptSessionsTest, TheFileHoldsNoTokenAndOnlyItsOwnerReadsIt)
{
    const QTemporaryDir dir;
    const QString folder = dir.filePath(u"state"_s);
    const QString path = folder + u"/sessions.json"_s;
    DevSessions::RefreshRefusal refusal{};
    auto sessions = restarted(path);
    const DevSessions::Grant signedIn = signIn(*sessions);
    const DevSessions::Grant rotated = *sessions->refresh(signedIn.refreshToken, refusal);

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    for (const QString& token : {signedIn.refreshToken, signedIn.accessToken, rotated.refreshToken, rotated.accessToken})
        EXPECT_FALSE(bytes.contains(token.toLatin1())) << bytes.toStdString();
    EXPECT_TRUE(bytes.contains("acct"));
    EXPECT_EQ(modeOf(path), 0600);
    EXPECT_EQ(modeOf(folder), 0700);
}

TEST(KeptSessionsTest, AnUnusableFileStartsEmptyWithAWarning)
{
    const QByteArray hash = QCryptographicHash::hash("kept-token", QCryptographicHash::Sha256)
                                .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    const QByteArray kept =
        R"({"account":"acct","refreshTokenHash":")" + hash + R"(","spentRefreshTokenHashes":[]})";
    struct Row {
        const char* name;
        QByteArray bytes;
        QString warning; // how the warning begins; empty: the session is read
    };
    const std::vector<Row> rows = {
        {"written by this server", R"({"sessions":[)" + kept + "]}", {}},
        {"not JSON", R"({"sessions":[)" + kept, u"are not JSON"_s},
        {"no list", "[" + kept + "]", u"have no list of sessions"_s},
        {"a session without its hash", R"({"sessions":[)" + kept + R"(,{"account":"acct"}]})",
         u"hold a session without its account or token hashes"_s},
        {"a spent hash not text",
         R"({"sessions":[)" + kept + R"(,{"account":"a","refreshTokenHash":"h","spentRefreshTokenHashes":[1]}]})",
         u"hold a session without its account or token hashes"_s},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QTemporaryDir dir;
        const QString path = dir.filePath(u"sessions.json"_s);
        writeFile(path, row.bytes);
        const test::LogCapture log("default");
        auto sessions = restarted(path);
        DevSessions::RefreshRefusal refusal{};
        EXPECT_EQ(sessions->refresh(u"kept-token"_s, refusal).has_value(), row.warning.isEmpty());
        if (row.warning.isEmpty()) {
            EXPECT_TRUE(log.lines().isEmpty()) << log.lines().join(u'\n').toStdString();
        } else {
            ASSERT_EQ(log.lines().size(), 1);
            const QString line = log.lines()[0];
            EXPECT_TRUE(line.startsWith(u"warning: The kept sessions in %1 %2"_s.arg(path, row.warning))) << line.toStdString();
            EXPECT_TRUE(line.endsWith(u"; starting with none."_s)) << line.toStdString();
        }
    }

    const QTemporaryDir dir;
    const QString folderInTheWay = dir.filePath(u"sessions.json"_s);
    ASSERT_TRUE(QDir().mkdir(folderInTheWay));
    const test::LogCapture log("default");
    auto sessions = restarted(folderInTheWay);
    signIn(*sessions);
    ASSERT_EQ(log.lines().size(), 2);
    EXPECT_TRUE(log.lines()[0].startsWith(u"warning: The kept sessions in %1 cannot be read"_s.arg(folderInTheWay)));
    EXPECT_TRUE(log.lines()[1].startsWith(u"warning: Cannot keep the sessions in %1"_s.arg(folderInTheWay)));
}

} // namespace
} // namespace ondrila
