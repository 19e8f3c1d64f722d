#include "platform/desktop/local/local_single_instance.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <cstring>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace ondrila {
namespace {

TEST(LocalSingleInstanceTest, ALaterLaunchHandsItsMessagesOverInOrder)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("instance"));
    LocalSingleInstance running(path);
    ASSERT_TRUE(running.claim());
    EXPECT_EQ(QFileInfo(path).permissions() & (QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ReadGroup
                                               | QFileDevice::WriteGroup), QFileDevice::Permissions());
    QSignalSpy received(&running, &SingleInstance::messagesReceived);

    const QStringList urls {QStringLiteral("ondrila://billing/return"), QStringLiteral("ondrila://auth/handoff?code=c")};
    bool sent = false;
    QThread* later = QThread::create([&] {
        LocalSingleInstance second(path);
        sent = !second.claim() && second.send(urls);
    });
    later->start();
    while (!later->isFinished())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    delete later;

    EXPECT_TRUE(sent);
    ASSERT_EQ(received.size(), 1);
    EXPECT_EQ(received.front().front().toStringList(), urls);
}

TEST(LocalSingleInstanceTest, MessagesThatCannotBeLinesAreNotSent)
{
    QTemporaryDir dir;
    LocalSingleInstance running(dir.filePath(QStringLiteral("instance")));
    ASSERT_TRUE(running.claim());
    LocalSingleInstance second(dir.filePath(QStringLiteral("instance")));
    EXPECT_FALSE(second.send({QStringLiteral("a\nb")}));
    EXPECT_FALSE(second.send({QString()}));
}

TEST(LocalSingleInstanceTest, ASendWithNoRunningInstanceFails)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("missing"));
    // A socket file left by a process that ended: nothing listens on it.
    const QString stale = dir.filePath(QStringLiteral("stale"));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(stale);
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ::close(fd);

    for (const QString& socketPath : {missing, stale}) {
        LocalSingleInstance later(socketPath);
        EXPECT_FALSE(later.send({QStringLiteral("reopen")})) << qPrintable(socketPath);
    }
}

} // namespace
} // namespace ondrila
