#pragma once

#include <QString>

#include <optional>

namespace ondrila {

// Why a folder cannot serve as a private one.
enum class PrivateFolderFault {
    none,
    noRuntimeDirectory, // $XDG_RUNTIME_DIR is not set
    cannotCreate,
    notAFolder,         // a link, a file or anything else
    foreignOwner,
    cannotMakePrivate,  // open to group or others, and chmod failed
};

struct PrivateFolder {
    QString path;
    PrivateFolderFault fault = PrivateFolderFault::none;

    bool ok() const { return fault == PrivateFolderFault::none; }
};

// The folder at `path`, created with mode 0700 when missing and made 0700 when open to group or
// others; refused when it is not a real folder owned by the user.
PrivateFolder ensurePrivateFolder(const QString& path);

// "$XDG_RUNTIME_DIR/ondrila" under ensurePrivateFolder's checks; no runtime directory is a fault.
PrivateFolder runtimeDirectoryFolder();

// The program's folder in the user's runtime directory ($XDG_RUNTIME_DIR/ondrila, else
// <temp>/ondrila-<uid>) under ensurePrivateFolder's checks; none when refused.
std::optional<QString> privateRuntimeFolder();

// A short description of a fault for messages: "is not a folder", "belongs to another user" …
QString privateFolderFaultText(PrivateFolderFault fault);

} // namespace ondrila
