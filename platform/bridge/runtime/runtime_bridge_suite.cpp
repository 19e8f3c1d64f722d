#include "platform/bridge/runtime/runtime_bridge_suite.h"

#include <QFile>
#include <QSaveFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ondrila {
namespace {

// The checks a record file must pass before its content is trusted.
BridgeFault checkRecordFile(const struct stat& info)
{
    if (S_ISLNK(info.st_mode))
        return BridgeFault::link;
    if (!S_ISREG(info.st_mode))
        return BridgeFault::notRegularFile;
    if (info.st_uid != getuid())
        return BridgeFault::foreignOwner;
    if ((info.st_mode & 077) != 0)
        return BridgeFault::openToOthers;
    return BridgeFault::none;
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return m_fd; }

private:
    int m_fd;
};

} // namespace

RuntimeBridgeSuite::RuntimeBridgeSuite(QString folder)
    : m_folder(std::move(folder))
{
}

RuntimeBridgeSuite::Opened RuntimeBridgeSuite::open()
{
    PrivateFolder folder = runtimeDirectoryFolder();
    if (!folder.ok())
        return {nullptr, std::move(folder)};
    return {std::make_shared<RuntimeBridgeSuite>(folder.path), std::move(folder)};
}

QString RuntimeBridgeSuite::location(const QString& key) const
{
    return m_folder + u'/' + key;
}

BridgeRead RuntimeBridgeSuite::read(const QString& key) const
{
    const QByteArray path = QFile::encodeName(location(key));
    // No link is followed, and a pipe put in the file's place cannot block the open.
    const FileDescriptor file(::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (file.get() < 0) {
        if (errno == ENOENT)
            return {std::nullopt, BridgeFault::missing};
        struct stat info {};
        if (errno == ELOOP || (::lstat(path.constData(), &info) == 0 && S_ISLNK(info.st_mode)))
            return {std::nullopt, BridgeFault::link};
        if (::lstat(path.constData(), &info) == 0 && !S_ISREG(info.st_mode))
            return {std::nullopt, BridgeFault::notRegularFile};
        return {std::nullopt, BridgeFault::unreadable};
    }
    struct stat info {};
    if (::fstat(file.get(), &info) != 0)
        return {std::nullopt, BridgeFault::unreadable};
    if (const BridgeFault fault = checkRecordFile(info); fault != BridgeFault::none)
        return {std::nullopt, fault};
    QByteArray data;
    char buffer[8192];
    for (;;) {
        const ssize_t count = ::read(file.get(), buffer, sizeof buffer);
        if (count == 0)
            break;
        if (count < 0) {
            if (errno == EINTR)
                continue;
            return {std::nullopt, BridgeFault::unreadable};
        }
        data.append(buffer, count);
    }
    return {std::move(data), BridgeFault::none};
}

BridgeFault RuntimeBridgeSuite::write(const QString& key, const QByteArray& value)
{
    const QString path = location(key);
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) == 0) {
        // QSaveFile would write to a link's target; anything but a regular file stays as it is.
        if (S_ISLNK(info.st_mode))
            return BridgeFault::link;
        if (!S_ISREG(info.st_mode))
            return BridgeFault::notRegularFile;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return BridgeFault::unwritable;
    if (!file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) || file.write(value) != value.size()) {
        file.cancelWriting();
        return BridgeFault::unwritable;
    }
    return file.commit() ? BridgeFault::none : BridgeFault::unwritable;
}

} // namespace ondrila
