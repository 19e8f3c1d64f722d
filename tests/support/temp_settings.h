#pragma once

#include <QSettings>
#include <QTemporaryDir>

#include <memory>

namespace ondrila::test {

// A settings store in the program's JSON format, in a temporary file of its own.
class TempSettings {
public:
    // Seeds the file with the given JSON text before opening it.
    explicit TempSettings(const QByteArray& json = {});

    QSettings& store() { return *m_store; }
    QString path() const;
    // Writes pending changes and opens the file a second time, as the next launch would. The
    // store stays open; the previous second opening is closed.
    QSettings& reread();

private:
    QTemporaryDir m_dir;
    std::unique_ptr<QSettings> m_store;
    std::unique_ptr<QSettings> m_reread;
};

} // namespace ondrila::test
