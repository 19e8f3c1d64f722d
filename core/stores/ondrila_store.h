#pragma once

#include "core/stores/model_context.h"

#include <QSqlDatabase>
#include <QStandardPaths>
#include <QString>

#include <memory>
#include <stdexcept>

namespace ondrila {

// The local store could not be located, created, opened or migrated.
class LocalStoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The open local store: one SQLite connection of its own, at schema version 3, used on the main
// thread only. Closes the connection when it goes.
class OndrilaContainer {
public:
    ~OndrilaContainer();
    OndrilaContainer(const OndrilaContainer&) = delete;
    OndrilaContainer& operator=(const OndrilaContainer&) = delete;

    bool isInMemory() const { return inMemory_; }
    // Where the program reads and writes the cached rows.
    ModelContext mainContext() const { return ModelContext(connectionName_); }

private:
    friend struct OndrilaStoreOpener;
    OndrilaContainer(QString connectionName, bool inMemory);

    QString connectionName_;
    bool inMemory_;
};

// Where the local store lives and how it is opened.
namespace OndrilaStore {

// "<dataFolder>/<directory>/Ondrila.store", creating the folders but not the file. Throws
// LocalStoreError when a folder cannot be made.
QString url(const QString& directory,
            const QString& dataFolder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
// The store on the file: a missing or empty file gets the version 3 tables; a version 1 or 2
// file is migrated one stage at a time, each stage in a transaction of its own. A file that is
// not a database, has tables but no version, or has a newer version throws LocalStoreError
// before anything is written to it.
std::unique_ptr<OndrilaContainer> container(const QString& filePath);
// An empty store at version 3 that lives in memory only.
std::unique_ptr<OndrilaContainer> inMemoryContainer();
// The start-up choice: the file of the bundle identifier's folder, else silently the in-memory
// store.
std::unique_ptr<OndrilaContainer> openOrInMemory(
    const QString& bundleID,
    const QString& dataFolder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));

} // namespace OndrilaStore

} // namespace ondrila
