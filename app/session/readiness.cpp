#include "app/session/readiness.h"

namespace ondrila {

Readiness Readiness::decide(bool paused, AuthModel::Status::Kind auth, MicrophoneAccess::Permission microphone)
{
    using Kind = AuthModel::Status::Kind;
    Readiness readiness {paused, std::nullopt};
    if (auth == Kind::notConfigured)
        readiness.block = Block::notConfigured;
    else if (auth != Kind::signedIn && auth != Kind::developer)
        readiness.block = Block::signedOut;
    else if (microphone == MicrophoneAccess::Permission::denied)
        readiness.block = Block::microphone;
    return readiness;
}

} // namespace ondrila
