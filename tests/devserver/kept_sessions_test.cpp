#include "devserver/dev_store.h"
#include "tests/core/audio/log_capture.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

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

// A server's state, started again on the state folder; save() keeps its changes there.
class Restarted {
public:
    explicit Restarted(const QString& folder)
    {
        QString error;
        m_store = DevStore::open(folder, m_state, error);
        EXPECT_TRUE(m_store) << error.toStdString();
    }

    DevSessions& sessions() { return m_state.sessions; }
    void save() { ASSERT_TRUE(m_store && m_store->save(m_state)); }

private:
    DevState m_state = DevState::seeded();
    std::unique_ptr<DevStore> m_store;
};

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

int modeOf(const QString& path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? static_cast<int>(info.st_mode & 0777) : -1;
}

TEST(KeptSessionsTest, RefreshTokensOutliveRestartsWithTheirRotationAndReuseRules)
{
    const QTemporaryDir dir;
    const QString folder = dir.filePath(u"state"_s);
    DevSessions::RefreshRefusal refusal{};
    Restarted first(folder);
    const DevSessions::Grant signedIn = signIn(first.sessions());
    const DevSessions::Grant rotated = *first.sessions().refresh(signedIn.refreshToken, refusal);
    const DevSessions::Grant loggedOut = signIn(first.sessions());
    ASSERT_TRUE(first.sessions().logout(loggedOut.accessToken));
    first.save();

    Restarted second(folder);
    EXPECT_FALSE(second.sessions().acceptsAccessToken(rotated.accessToken)); // access tokens are not kept
    const std::optional<DevSessions::Grant> renewed = second.sessions().refresh(rotated.refreshToken, refusal);
    ASSERT_TRUE(renewed);
    EXPECT_EQ(renewed->accountId, u"acct"_s);
    EXPECT_TRUE(second.sessions().acceptsAccessToken(renewed->accessToken));
    EXPECT_FALSE(second.sessions().refresh(loggedOut.refreshToken, refusal));
    EXPECT_EQ(refusal, DevSessions::RefreshRefusal::notFound);
    second.save();

    Restarted third(folder);
    EXPECT_FALSE(third.sessions().refresh(rotated.refreshToken, refusal)); // spent in the second run
    EXPECT_EQ(refusal, DevSessions::RefreshRefusal::alreadyUsed);
    third.save();

    Restarted fourth(folder);
    EXPECT_FALSE(fourth.sessions().refresh(renewed->refreshToken, refusal)); // its session ended for the reuse
    EXPECT_EQ(refusal, DevSessions::RefreshRefusal::notFound);
}

TEST(KeptSessionsTest, TheDatabaseHoldsNoTokenAndOnlyItsOwnerReadsIt)
{
    const QTemporaryDir dir;
    const QString folder = dir.filePath(u"state"_s);
    DevSessions::RefreshRefusal refusal{};
    Restarted server(folder);
    const DevSessions::Grant signedIn = signIn(server.sessions());
    const DevSessions::Grant rotated = *server.sessions().refresh(signedIn.refreshToken, refusal);
    server.save();

    const QString path = folder + u'/' + DevStore::fileName();
    const QByteArray bytes = contentsOf(path);
    for (const QString& token : {signedIn.refreshToken, signedIn.accessToken, rotated.refreshToken, rotated.accessToken})
        EXPECT_FALSE(bytes.contains(token.toLatin1()));
    EXPECT_TRUE(bytes.contains("acct"));
    EXPECT_EQ(modeOf(path), 0600);
    EXPECT_EQ(modeOf(folder), 0700);
}

// An earlier server kept its sessions in sessions.json: a new database takes them once, and the
// file stays, renamed.
TEST(KeptSessionsTest, ANewDatabaseTakesTheSessionsOfAnEarlierServersFileOnce)
{
    const QByteArray hash = QCryptographicHash::hash("kept-token", QCryptographicHash::Sha256)
                                .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    const QByteArray kept =
        R"({"account":"acct","refreshTokenHash":")" + hash + R"(","spentRefreshTokenHashes":[]})";
    struct Row {
        const char* name;
        QByteArray bytes;
        QString warning; // how the warning goes on after the file's name; empty: the session is taken
    };
    const std::vector<Row> rows = {
        {"written by an earlier server", R"({"sessions":[)" + kept + "]}", {}},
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
        const QString earlier = dir.filePath(DevStore::earlierSessionsFileName());
        writeFile(earlier, row.bytes);
        std::optional<test::LogCapture> log(std::in_place, "default");
        std::optional<Restarted> server(std::in_place, dir.path());
        DevSessions::RefreshRefusal refusal{};
        const std::optional<DevSessions::Grant> refreshed = server->sessions().refresh(u"kept-token"_s, refusal);
        EXPECT_EQ(refreshed.has_value(), row.warning.isEmpty());
        if (row.warning.isEmpty()) {
            EXPECT_TRUE(log->lines().isEmpty()) << log->lines().join(u'\n').toStdString();
        } else {
            ASSERT_EQ(log->lines().size(), 1);
            const QString line = log->lines()[0];
            EXPECT_TRUE(line.startsWith(u"warning: The sessions an earlier server kept in %1 %2"_s.arg(earlier, row.warning)))
                << line.toStdString();
            EXPECT_TRUE(line.endsWith(u"; none are taken from it."_s)) << line.toStdString();
        }
        log.reset();
        EXPECT_FALSE(QFile::exists(earlier));
        EXPECT_EQ(contentsOf(earlier + u".imported"_s), row.bytes);
        server->save();

        // Once: the file put back is not read again.
        server.reset();
        writeFile(earlier, R"({"sessions":[]})");
        Restarted again(dir.path());
        EXPECT_EQ(again.sessions().kept().size(), refreshed ? 1u : 0u);
    }
}

} // namespace
} // namespace ondrila
