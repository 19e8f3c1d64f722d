#include "app/input/globe_key_takeover.h"

#include "core/logging/log_categories.h"
#include "core/settings/typed_settings.h"
#include "platform/keys/fn_usage_store.h"

#include <limits>

namespace ondrila {

GlobeKeyTakeover::GlobeKeyTakeover(QSettings& defaults, FnUsageStore& store)
    : m_defaults(defaults)
    , m_store(store)
{
}

void GlobeKeyTakeover::takeOver()
{
    const std::optional<qint32> current = m_store.readUsage();
    if (!current || !m_store.canApply())
        return;
    if (!m_defaults.contains(backupValueKey)) {
        if (*current == 0)
            return;
        m_defaults.setValue(backupValueKey, *current);
        m_defaults.setValue(backupKeyExistedKey, m_store.hasPreference());
        qCInfo(lcGlobeKey, "Taking over 🌐 (was %d)", int(*current));
    }
    m_store.writePreference(0);
    m_store.applyUsage(0);
}

void GlobeKeyTakeover::giveBack()
{
    if (!m_defaults.contains(backupValueKey))
        return;
    const std::optional<qint64> stored = typedSettings::storedInteger(m_defaults, backupValueKey);
    const bool keyExisted = typedSettings::boolValue(m_defaults, backupKeyExistedKey);
    if (stored && *stored >= std::numeric_limits<qint32>::min() && *stored <= std::numeric_limits<qint32>::max()) {
        const auto value = qint32(*stored);
        m_store.writePreference(keyExisted ? std::optional<qint32>(value) : std::nullopt);
        if (m_store.canApply())
            m_store.applyUsage(value);
        qCInfo(lcGlobeKey, "Gave 🌐 back (%d)", int(value));
    } else {
        // Edited by hand: no usable value, so the system's default comes back.
        m_store.writePreference(std::nullopt);
        qCWarning(lcGlobeKey) << "The 🌐 backup holds no 32-bit number; removed the setting instead";
    }
    m_defaults.remove(backupValueKey);
    m_defaults.remove(backupKeyExistedKey);
}

} // namespace ondrila
