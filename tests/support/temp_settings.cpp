#include "tests/support/temp_settings.h"

#include "core/settings/json_settings_format.h"

#include <QFile>

namespace ondrila::test {

TempSettings::TempSettings(const QByteArray& json)
{
    if (!json.isEmpty()) {
        QFile file(path());
        if (file.open(QIODevice::WriteOnly))
            file.write(json);
    }
    m_store = std::make_unique<QSettings>(path(), jsonSettingsFormat());
}

QString TempSettings::path() const
{
    return m_dir.filePath(QStringLiteral("settings.json"));
}

QSettings& TempSettings::reread()
{
    m_store->sync();
    m_reread = std::make_unique<QSettings>(path(), jsonSettingsFormat());
    return *m_reread;
}

} // namespace ondrila::test
