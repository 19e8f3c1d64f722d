#include "platform/desktop/local/local_single_instance.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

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

} // namespace
} // namespace ondrila
