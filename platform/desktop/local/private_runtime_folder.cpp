#include "platform/desktop/local/private_runtime_folder.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

namespace ondrila {

std::optional<QString> privateRuntimeFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const QString path = runtime.isEmpty()
        ? QDir::tempPath() + QStringLiteral("/ondrila-") + QString::number(getuid())
        : runtime + QStringLiteral("/ondrila");
    const QByteArray native = QFile::encodeName(path);
    if (mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
        return std::nullopt;
    struct stat info {};
    if (lstat(native.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != getuid())
        return std::nullopt;
    if ((info.st_mode & 077) != 0 && chmod(native.constData(), 0700) != 0)
        return std::nullopt;
    return path;
}

} // namespace ondrila
