#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace ondrila {

// The development server's database schema, version by version: a later server opens a file an
// earlier one wrote by running the steps after its version.
namespace StoreSchema {

// The version this server writes (the file's PRAGMA user_version).
int currentVersion();
// The statements that take a file from `version` to the one after it; `version` is 0 (a new,
// empty file) to currentVersion() - 1.
QStringList stepFrom(int version);

} // namespace StoreSchema

// What the server found in the database file of its state folder, before it writes anything.
struct StoreFileCheck {
    bool readable = false;  // SQLite reads it as a database
    bool intact = false;    // its integrity check passes
    int userVersion = 0;
    bool hasTables = false;
};

// What the server does with that file.
struct StoreFileVerdict {
    enum class Use { asItIs, upgrade, start, moveAside };
    Use use = Use::asItIs;
    QString why; // with moveAside: what makes the file unusable, for the log
};

// A file that cannot be read, is damaged, holds tables without a version, or comes from a later
// server is moved aside; version 0 with no tables is a new file to start; an earlier version is
// upgraded.
StoreFileVerdict judgeStoreFile(const StoreFileCheck& check, int currentVersion);

} // namespace ondrila
