#pragma once

#include "platform/pasteboard/primary_selection.h"

namespace ondrila {

class FakePrimarySelection final : public PrimarySelection {
public:
    QCoro::Task<std::optional<QString>> text(qint64 pid, std::optional<quint32> client,
                                             std::chrono::milliseconds) override
    {
        ++reads;
        if (!ownerPid || *ownerPid != pid || (ownerClient && client && *ownerClient != *client))
            co_return std::nullopt;
        co_return selected;
    }

    std::optional<qint64> ownerPid;
    std::optional<quint32> ownerClient;
    std::optional<QString> selected;
    int reads = 0;
};

} // namespace ondrila
