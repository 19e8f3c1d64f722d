#pragma once

#include "platform/pasteboard/primary_selection.h"

namespace ondrila {

class FakePrimarySelection final : public PrimarySelection {
public:
    QCoro::Task<std::optional<QString>> text(qint64 pid, std::chrono::milliseconds) override
    {
        ++reads;
        if (!ownerPid || *ownerPid != pid)
            co_return std::nullopt;
        co_return selected;
    }

    std::optional<qint64> ownerPid;
    std::optional<QString> selected;
    int reads = 0;
};

} // namespace ondrila
