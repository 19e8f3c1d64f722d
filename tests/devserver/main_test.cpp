#include "tests/devserver/http_get.h"
#include "tests/support/pcm_signal.h"
#include "tests/support/spoken_english.h"
#include "tests/devserver/raw_http_client.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <csignal>

#include <unistd.h>

#include <gtest/gtest.h>

namespace ondrila {
namespace {

constexpr int kWaitMs = 30'000;

QString devServerPath()
{
    return QStringLiteral(ONDRILA_DEVSERVER_PATH);
}

// Starts the executable and returns its first line of output without the line break; empty
// when it ended or stayed silent instead.
QString startAndReadLine(QProcess& process, const QStringList& arguments)
{
    process.start(devServerPath(), arguments);
    if (!process.waitForStarted(kWaitMs))
        return {};
    while (!process.canReadLine()) {
        if (!process.waitForReadyRead(kWaitMs))
            return {};
    }
    return QString::fromUtf8(process.readLine()).chopped(1);
}

// The port of a listening line, or 0 when the line is not one.
quint16 listeningPort(const QString& line)
{
    static const QRegularExpression pattern(
        QStringLiteral(R"(^ondrila-devserver listening on http://127\.0\.0\.1:(\d+)$)"));
    const QRegularExpressionMatch match = pattern.match(line);
    return match.hasMatch() ? match.captured(1).toUShort() : 0;
}

// One request on a connection of its own; the answer's status, 0 when none came.
int statusOf(quint16 port, const QByteArray& method, const QByteArray& path, const QByteArray& token)
{
    RawHttpClient client(port);
    client.write(method + ' ' + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " + token
                 + "\r\nContent-Length: 0\r\n\r\n");
    return client.nextAnswer().status;
}

// The ports the process listens on, as `ss` lists them.
QList<quint16> listeningPorts(qint64 pid)
{
    QProcess ss;
    ss.start(QStringLiteral("ss"), {QStringLiteral("-Hltnp")});
    ss.waitForFinished(kWaitMs);
    QList<quint16> ports;
    const QByteArray owner = ",pid=" + QByteArray::number(pid) + ',';
    for (const QByteArray& line : ss.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (line.contains(owner) && fields.size() > 3)
            ports.append(fields[3].mid(fields[3].lastIndexOf(':') + 1).toUShort());
    }
    return ports;
}

// What curl run as the user nobody prints: the answer's head and body, or its own error.
QByteArray curlAsNobody(const QStringList& arguments)
{
    QProcess curl;
    curl.setProcessChannelMode(QProcess::MergedChannels);
    curl.start(QStringLiteral("setpriv"),
               QStringList{QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"), QStringLiteral("--clear-groups"),
                           QStringLiteral("curl"), QStringLiteral("-sSi"), QStringLiteral("--noproxy"), QStringLiteral("*")}
                   + arguments);
    curl.waitForFinished(kWaitMs);
    return curl.readAll();
}

class DevServerQuitTest : public ::testing::TestWithParam<int> {};

TEST_P(DevServerQuitTest, ServesUntilTheSignalThenExitsCleanly)
{
    QProcess process;
    const QString line = startAndReadLine(process, {QStringLiteral("--port"), QStringLiteral("0")});
    const quint16 port = listeningPort(line);
    ASSERT_NE(port, 0) << "line: " << line.toStdString()
                       << "\nstderr: " << process.readAllStandardError().toStdString();

    const HttpAnswer answer = QCoro::waitFor(httpGet(localUrl(port, QStringLiteral("/healthz"))));
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(answer.json, QJsonObject({{QStringLiteral("ok"), true}}));

    ASSERT_EQ(::kill(static_cast<pid_t>(process.processId()), GetParam()), 0);
    ASSERT_TRUE(process.waitForFinished(kWaitMs));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    EXPECT_EQ(process.readAllStandardOutput(), QByteArray()) << "only the listening line is printed";
}

INSTANTIATE_TEST_SUITE_P(Signals, DevServerQuitTest, ::testing::Values(SIGTERM, SIGINT),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(info.param == SIGTERM ? "SIGTERM" : "SIGINT");
                         });

TEST(DevServerExecutableTest, SecondInstanceOnATakenPortExitsWithAMessage)
{
    QProcess first;
    const quint16 port = listeningPort(startAndReadLine(first, {QStringLiteral("--port"), QStringLiteral("0")}));
    ASSERT_NE(port, 0);

    QProcess second;
    second.start(devServerPath(), {QStringLiteral("--port"), QString::number(port)});
    ASSERT_TRUE(second.waitForFinished(kWaitMs));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 1);
    EXPECT_EQ(second.readAllStandardOutput(), QByteArray());
    const QString error = QString::fromUtf8(second.readAllStandardError());
    EXPECT_TRUE(error.contains(QString::number(port))) << error.toStdString();

    first.terminate();
    EXPECT_TRUE(first.waitForFinished(kWaitMs));
}

TEST(DevServerExecutableTest, InvalidPortExitsWithAMessage)
{
    const std::vector<QStringList> rows = {
        {QStringLiteral("--port"), QStringLiteral("abc")},
        {QStringLiteral("--port"), QStringLiteral("65536")},
        {QStringLiteral("--port"), QStringLiteral("-1")},
        {QStringLiteral("--port=")},
        {QStringLiteral("--port")},
    };
    for (const QStringList& arguments : rows) {
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        QProcess process;
        process.start(devServerPath(), arguments);
        ASSERT_TRUE(process.waitForFinished(kWaitMs));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 1);
        EXPECT_EQ(process.readAllStandardOutput(), QByteArray());
        EXPECT_FALSE(process.readAllStandardError().isEmpty());
    }
}

TEST(DevServerExecutableTest, FlagsScriptTheV1Answers)
{
    QProcess process;
    const quint16 port = listeningPort(startAndReadLine(
        process, {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--token"), QStringLiteral("t1"),
                  QStringLiteral("--token"), QStringLiteral("t2"), QStringLiteral("--transcript"), QStringLiteral("x y"),
                  QStringLiteral("--answer-chunk"), QStringLiteral("A"), QStringLiteral("--answer-chunk"),
                  QStringLiteral("B"), QStringLiteral("--fault"),
                  QStringLiteral("path=/v1/warm,status=503,retryAfter=7")}));
    ASSERT_NE(port, 0);

    const auto post = [port](const QByteArray& path, const QByteArray& token, const QByteArray& body) {
        RawHttpClient client(port);
        client.write("POST " + path + " HTTP/1.1\r\nAuthorization: Bearer " + token + "\r\nContent-Length: "
                     + QByteArray::number(body.size()) + "\r\n\r\n" + body);
        return client.nextAnswer();
    };
    const RawAnswer warm = post("/v1/warm", "t2", {});
    EXPECT_EQ(warm.status, 503);
    EXPECT_EQ(warm.head.field("Retry-After"), "7");
    EXPECT_EQ(post("/v1/warm", "t1", {}).status, 204);
    EXPECT_EQ(post("/v1/warm", "dev-access-token", {}).status, 401);
    const RawAnswer transcript = post("/v1/transcribe", "t1", "abcd");
    EXPECT_EQ(QJsonDocument::fromJson(transcript.body).object().value(QStringLiteral("text")), QStringLiteral("x y"));
    EXPECT_EQ(post("/v1/ai/ask", "t1", R"({"question":"q"})").body, "AB");

    process.terminate();
    EXPECT_TRUE(process.waitForFinished(kWaitMs));
}

TEST(DevServerExecutableTest, ExpectedToneFlagChecksTheAudio)
{
    QProcess process;
    const quint16 port = listeningPort(startAndReadLine(
        process,
        {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--expect-tone"), QStringLiteral("1000:200"),
         QStringLiteral("--token"), QStringLiteral("dev-access-token")}));
    ASSERT_NE(port, 0);

    const auto upload = [port](const QByteArray& audio) {
        RawHttpClient client(port);
        client.write("POST /v1/transcribe HTTP/1.1\r\nAuthorization: Bearer dev-access-token\r\nContent-Length: "
                     + QByteArray::number(audio.size()) + "\r\n\r\n" + audio);
        return client.nextAnswer().status;
    };
    EXPECT_EQ(upload(tonePcm(300, 1000.0)), 200);
    EXPECT_EQ(upload(tonePcm(300, 440.0)), 422);

    process.terminate();
    EXPECT_TRUE(process.waitForFinished(kWaitMs));
}

TEST(DevServerExecutableTest, RecognisesEnglishSpeechByDefaultAndSaysSo)
{
    const QByteArray speech = goForwardRecording();
    ASSERT_FALSE(speech.isEmpty()) << "pocketsphinx-testdata is not installed";
    QProcess process;
    const quint16 port = listeningPort(startAndReadLine(
        process, {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--token"), QStringLiteral("dev-access-token")}));
    ASSERT_NE(port, 0) << process.readAllStandardError().toStdString();
    QByteArray said;
    waitUntil([&] { return (said += process.readAllStandardError()).endsWith('\n'); });
    EXPECT_EQ(said, "ondrila-devserver: transcribing English speech with PocketSphinx\n");

    RawHttpClient client(port);
    client.write("POST /v1/transcribe?language=en&raw=0 HTTP/1.1\r\nAuthorization: Bearer dev-access-token\r\n"
                 "Content-Length: "
                 + QByteArray::number(speech.size()) + "\r\n\r\n" + speech);
    const RawAnswer answer = client.nextAnswer();
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(QJsonDocument::fromJson(answer.body).object().value(QStringLiteral("cleanText")),
              QStringLiteral("Go forward ten meters."));

    process.terminate();
    EXPECT_TRUE(process.waitForFinished(kWaitMs));
}

TEST(DevServerExecutableTest, AnUnusableDatabaseIsMovedAsideAndSaid)
{
    const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ondrila-devserver.db"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{");
    file.close();

    QProcess process;
    const quint16 port = listeningPort(startAndReadLine(
        process, {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--recognizer"),
                  QStringLiteral("script"), QStringLiteral("--state"), dir.path()}));
    ASSERT_NE(port, 0) << process.readAllStandardError().toStdString();
    QByteArray said;
    waitUntil([&] { return (said += process.readAllStandardError()).contains("answering"); });
    EXPECT_TRUE(said.contains("The database " + path.toUtf8() + " cannot be used: it is not a database. It is kept as "))
        << said.toStdString();

    process.terminate();
    EXPECT_TRUE(process.waitForFinished(kWaitMs));
}

TEST(DevServerExecutableTest, TheFixedTokenIsAcceptedOnlyWithItsOption)
{
    struct Row {
        QStringList arguments;
        int meStatus;
        int warmStatus;
    };
    const std::vector<Row> rows = {
        {{}, 401, 401},
        {{QStringLiteral("--token"), QStringLiteral("dev-access-token")}, 200, 204},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.arguments.join(u' ').toStdString());
        QProcess process;
        const quint16 port = listeningPort(startAndReadLine(
            process, QStringList{QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--recognizer"),
                                 QStringLiteral("script")}
                         + row.arguments));
        ASSERT_NE(port, 0) << process.readAllStandardError().toStdString();
        EXPECT_EQ(statusOf(port, "GET", "/v1/me", "dev-access-token"), row.meStatus);
        EXPECT_EQ(statusOf(port, "POST", "/v1/warm", "dev-access-token"), row.warmStatus);
        process.terminate();
        EXPECT_TRUE(process.waitForFinished(kWaitMs));
    }
}

// Every port the server listens on (its front and the plain routes behind it) answers another
// user's process 403, the sign-in page among them, and the log says whose connection it was.
TEST(DevServerExecutableTest, AnotherUsersConnectionsAreRefusedAndSaid)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can connect as another user";
    QProcess process;
    const quint16 port = listeningPort(startAndReadLine(
        process, {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--recognizer"), QStringLiteral("script"),
                  QStringLiteral("--token"), QStringLiteral("dev-access-token")}));
    ASSERT_NE(port, 0) << process.readAllStandardError().toStdString();
    const QList<quint16> ports = listeningPorts(process.processId());
    ASSERT_EQ(ports.size(), 2) << "the front and the plain routes";
    ASSERT_TRUE(ports.contains(port));

    const QString signIn =
        localUrl(port, QStringLiteral("/login?challenge=") + QString(43, u'a') + QStringLiteral("&state=s&scheme=ondrila"))
            .toString();
    QByteArrayList answers = {curlAsNobody({signIn})};
    for (const quint16 each : ports)
        answers.append(curlAsNobody({QStringLiteral("-H"), QStringLiteral("Authorization: Bearer dev-access-token"),
                                     localUrl(each, QStringLiteral("/v1/me")).toString()}));
    for (const QByteArray& answer : answers) {
        EXPECT_TRUE(answer.startsWith("HTTP/1.1 403 Forbidden\r\n")) << answer.toStdString();
        EXPECT_TRUE(answer.endsWith(R"({"error":{"code":"forbidden","message":"This server answers only the user it runs as."}})"))
            << answer.toStdString();
    }

    QByteArray said;
    const QByteArray refusal = "with 403: it comes from uid 65534, and this server answers only uid 0.\n";
    waitUntil([&] { return (said += process.readAllStandardError()).count(refusal) == answers.size(); });
    static const QRegularExpression line(QStringLiteral(
        R"(^Refused the connection from 127\.0\.0\.1:\d+ with 403: it comes from uid 65534, and this server answers only uid 0\.$)"));
    qsizetype lines = 0;
    for (const QString& each : QString::fromUtf8(said).split(u'\n'))
        lines += line.match(each).hasMatch() ? 1 : 0;
    EXPECT_EQ(lines, answers.size()) << said.toStdString();

    EXPECT_EQ(statusOf(port, "GET", "/v1/me", "dev-access-token"), 200) << "its own user still gets in";
    process.terminate();
    EXPECT_TRUE(process.waitForFinished(kWaitMs));
}

TEST(DevServerExecutableTest, UnreadableFlagValueExitsWithAMessage)
{
    struct Row {
        QStringList arguments;
        QByteArray message;
    };
    const std::vector<Row> rows = {
        {{QStringLiteral("--fault"), QStringLiteral("status=abc")}, "invalid --fault \"status=abc\""},
        {{QStringLiteral("--expect-tone"), QStringLiteral("loud")},
         "invalid --expect-tone \"loud\": frequency \"loud\" is not a number of hertz"},
        {{QStringLiteral("--expect-tone"), QStringLiteral("1000:long")},
         "invalid --expect-tone \"1000:long\": duration \"long\" is not a whole number of milliseconds"},
        {{QStringLiteral("--recognizer"), QStringLiteral("whisper")},
         "invalid --recognizer \"whisper\": expected pocketsphinx or script"},
        {{QStringLiteral("--recognizer"), QStringLiteral("pocketsphinx"), QStringLiteral("--transcript"), QStringLiteral("x")},
         "--transcript scripts the answers of --recognizer script only"},
        {{QStringLiteral("--history"), QStringLiteral("3"), QStringLiteral("--state"), QStringLiteral("/nonexistent")},
         "--history fills a History for tests; it is not given with --state"},
        {{QStringLiteral("--state"), QStringLiteral("/dev/null")},
         "cannot keep the state in /dev/null: /dev/null is not a folder"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.arguments.join(u' ').toStdString());
        QProcess process;
        process.start(devServerPath(), QStringList{QStringLiteral("--port"), QStringLiteral("0")} + row.arguments);
        ASSERT_TRUE(process.waitForFinished(kWaitMs));
        EXPECT_EQ(process.exitCode(), 1);
        EXPECT_EQ(process.readAllStandardOutput(), QByteArray());
        const QByteArray error = process.readAllStandardError();
        EXPECT_TRUE(error.contains(row.message)) << error.toStdString();
    }
}

} // namespace
} // namespace ondrila
