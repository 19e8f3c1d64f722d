#include "platform/desktop/local/private_runtime_folder.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

namespace ondrila {

PrivateFolder ensurePrivateFolder(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    if (mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
        return {path, PrivateFolderFault::cannotCreate};
    struct stat info {};
    if (lstat(native.constData(), &info) != 0)
        return {path, PrivateFolderFault::cannotCreate};
    if (!S_ISDIR(info.st_mode))
        return {path, PrivateFolderFault::notAFolder};
    if (info.st_uid != getuid())
        return {path, PrivateFolderFault::foreignOwner};
    if ((info.st_mode & 077) != 0 && chmod(native.constData(), 0700) != 0)
        return {path, PrivateFolderFault::cannotMakePrivate};
    return {path, PrivateFolderFault::none};
}

PrivateFolder runtimeDirectoryFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (runtime.isEmpty())
        return {{}, PrivateFolderFault::noRuntimeDirectory};
    return ensurePrivateFolder(runtime + QStringLiteral("/ondrila"));
}

std::optional<QString> privateRuntimeFolder()
{
    PrivateFolder folder = runtimeDirectoryFolder();
    if (folder.fault == PrivateFolderFault::noRuntimeDirectory)
        folder = ensurePrivateFolder(QDir::tempPath() + QStringLiteral("/ondrila-") + QString::number(getuid()));
    if (!folder.ok())
        return std::nullopt;
    return folder.path;
}

QString privateFolderFaultText(PrivateFolderFault fault)
{
    switch (fault) {
    case PrivateFolderFault::none:
        return QStringLiteral("is usable");
    case PrivateFolderFault::noRuntimeDirectory:
        return QStringLiteral("XDG_RUNTIME_DIR is not set");
    case PrivateFolderFault::cannotCreate:
        return QStringLiteral("cannot be created");
    case PrivateFolderFault::notAFolder:
        return QStringLiteral("is not a folder (a link or a file)");
    case PrivateFolderFault::foreignOwner:
        return QStringLiteral("belongs to another user");
    case PrivateFolderFault::cannotMakePrivate:
        return QStringLiteral("is open to other users and cannot be made private");
    }
    return {};
}

} // namespace ondrila
