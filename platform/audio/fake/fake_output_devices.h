#pragma once

#include "platform/audio/output_devices.h"

#include <QStringList>

#include <map>

namespace ondrila {

class FakeOutputDevices : public OutputDevices {
public:
    std::map<QString, bool> mutedByUID; // the connected devices and their mute
    std::optional<QString> defaultUID;
    bool muteFails = false;
    bool unmuteFails = false;

    QStringList writes; // "mute <uid>" / "unmute <uid>", for every write that succeeded
    int calls = 0;      // of every kind

    std::optional<QString> defaultOutputUID() override
    {
        ++calls;
        return defaultUID;
    }

    std::optional<bool> isMuted(const QString& uid) override
    {
        ++calls;
        const auto device = mutedByUID.find(uid);
        if (device == mutedByUID.end())
            return std::nullopt;
        return device->second;
    }

    bool setMuted(bool muted, const QString& uid) override
    {
        ++calls;
        const auto device = mutedByUID.find(uid);
        if (device == mutedByUID.end() || (muted ? muteFails : unmuteFails))
            return false;
        device->second = muted;
        writes.append((muted ? QStringLiteral("mute ") : QStringLiteral("unmute ")) + uid);
        return true;
    }
};

} // namespace ondrila
