#pragma once

#include "platform/keys/fn_usage_store.h"

#include <vector>

namespace ondrila {

// The system setting in memory: usage is what the system reads, preference what the user's
// preferences hold.
class FakeFnUsageStore : public FnUsageStore {
public:
    bool canRead = true;
    bool applies = true;
    qint32 usage = 1;
    std::optional<qint32> preference = 1;
    std::vector<qint32> applied;
    int writes = 0;

    std::optional<qint32> readUsage() const override
    {
        return canRead ? std::optional<qint32>(usage) : std::nullopt;
    }
    bool hasPreference() const override { return preference.has_value(); }
    void writePreference(std::optional<qint32> value) override
    {
        ++writes;
        preference = value;
    }
    bool canApply() const override { return applies; }
    void applyUsage(qint32 value) override
    {
        applied.push_back(value);
        usage = value;
    }
};

} // namespace ondrila
