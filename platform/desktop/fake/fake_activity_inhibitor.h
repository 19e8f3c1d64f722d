#pragma once

#include "platform/desktop/activity_inhibitor.h"

#include <QStringList>

namespace ondrila {

class FakeActivityInhibitor final : public ActivityInhibitor {
public:
    bool begin(const QString& reason) override
    {
        if (held)
            return true;
        held = true;
        reasons.append(reason);
        return true;
    }
    void end() override { held = false; }

    bool held = false;
    QStringList reasons; // one per inhibition taken
};

} // namespace ondrila
