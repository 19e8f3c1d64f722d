#pragma once

#include "platform/desktop/system_quit_requests.h"

namespace ondrila {

class FakeSystemQuitRequests : public SystemQuitRequests {
public:
    void request(const QString& reason) { Q_EMIT quitRequested(reason); }
};

} // namespace ondrila
