#include "app/shell/avatar_loader.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using namespace std::chrono_literals;

QByteArray pngBytes()
{
    QImage image(8, 8, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A web server on this machine that answers each path in its own way; "/slow" never answers.
class PictureServer : public QTcpServer {
public:
    PictureServer()
    {
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = nextPendingConnection()) {
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { answer(*socket); });
            }
        });
    }

    QUrl url(const char* path) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(serverPort()).arg(QLatin1String(path)));
    }

private:
    void answer(QTcpSocket& socket)
    {
        const QByteArray request = socket.readAll();
        const QByteArray path = request.split(' ').value(1);
        const QByteArray big(AvatarLoader::maxBytes + 1, 'x');
        if (path == "/picture.png")
            reply(socket, "200 OK", "image/png", pngBytes());
        else if (path == "/missing.png")
            reply(socket, "404 Not Found", "image/png", pngBytes());
        else if (path == "/page.html")
            reply(socket, "200 OK", "text/html", "<html>hello</html>");
        else if (path == "/large.png")
            reply(socket, "200 OK", "image/png", pngBytes() + big);
        else if (path == "/unannounced.png") {
            socket.write("HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nConnection: close\r\n\r\n");
            socket.write(pngBytes() + big);
        } else if (path == "/moved.png")
            socket.write("HTTP/1.1 302 Found\r\nLocation: /picture.png\r\nContent-Length: 0\r\n\r\n");
    }

    static void reply(QTcpSocket& socket, const char* status, const char* type, const QByteArray& body)
    {
        socket.write(QByteArray("HTTP/1.1 ") + status + "\r\nContent-Type: " + type
                     + "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body);
    }
};

// Loads wait the program's own deadline, so that a busy machine never ends a load that would
// come; the deadline's own tests give theirs.
class AvatarLoaderTest : public testing::Test {
protected:
    PictureServer server;
    AvatarLoader loader;

    // Loads the address and waits for the load to end.
    bool loadAndWait(const char* path, AvatarLoader& into)
    {
        QSignalSpy finished(&into, &AvatarLoader::finished);
        into.load(server.url(path));
        return finished.wait(int(AvatarLoader::defaultTimeout.count()) + 5000);
    }
    bool loadAndWait(const char* path) { return loadAndWait(path, loader); }
};

TEST_F(AvatarLoaderTest, APictureShows)
{
    QSignalSpy changed(&loader, &AvatarLoader::imageChanged);
    ASSERT_TRUE(loadAndWait("/picture.png"));
    EXPECT_EQ(loader.image().size(), QSize(8, 8));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_FALSE(loader.isLoading());

    loader.load(server.url("/picture.png")); // the same address: nothing new
    EXPECT_FALSE(loader.isLoading());
    loader.load(std::nullopt);
    EXPECT_TRUE(loader.image().isNull());
}

TEST_F(AvatarLoaderTest, AnyFailureKeepsNoPicture)
{
    for (const char* path : {"/missing.png", "/page.html", "/large.png", "/unannounced.png", "/moved.png"}) {
        SCOPED_TRACE(path);
        ASSERT_TRUE(loadAndWait("/picture.png"));
        ASSERT_FALSE(loader.image().isNull());
        ASSERT_TRUE(loadAndWait(path));
        EXPECT_TRUE(loader.image().isNull());
        EXPECT_FALSE(loader.isLoading());
    }
}

TEST_F(AvatarLoaderTest, AnUnansweredLoadEndsAtItsDeadlineWithoutAPicture)
{
    AvatarLoader quick {300ms};
    ASSERT_TRUE(loadAndWait("/slow", quick));
    EXPECT_TRUE(quick.image().isNull());
    EXPECT_FALSE(quick.isLoading());
}

TEST_F(AvatarLoaderTest, ANewAddressCancelsTheOldLoad)
{
    // A deadline that a picture from this machine meets even on a busy one.
    constexpr auto deadline = 3s;
    AvatarLoader shorter {deadline};
    QSignalSpy finished(&shorter, &AvatarLoader::finished);
    QElapsedTimer sinceTheOldLoad;
    sinceTheOldLoad.start();
    shorter.load(server.url("/slow"));
    ASSERT_TRUE(loadAndWait("/picture.png", shorter));
    EXPECT_FALSE(shorter.image().isNull());
    QTest::qWait(int(std::chrono::milliseconds(deadline).count() - sinceTheOldLoad.elapsed()) + 200); // past the old load's deadline
    EXPECT_FALSE(shorter.image().isNull());
    EXPECT_EQ(finished.count(), 1);
}

} // namespace
} // namespace ondrila
