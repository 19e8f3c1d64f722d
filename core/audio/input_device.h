#pragma once

#include <QHashFunctions>
#include <QString>

namespace ondrila {

// A source the user can record from: its persistent UID (the source's name), which is also its
// identity in lists, and its display name.
struct InputDevice {
    QString uid;
    QString name;

    bool operator==(const InputDevice&) const = default;
};

inline size_t qHash(const InputDevice& device, size_t seed = 0)
{
    return qHashMulti(seed, device.uid, device.name);
}

} // namespace ondrila
