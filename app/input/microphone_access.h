#pragma once

#include <QCoro/QCoroTask>

namespace ondrila {

// The microphone as the permissions monitor sees it. On Linux there is no permission to ask
// for: access means the audio server answers and offers a source.
class MicrophoneAccess {
public:
    enum class Permission { undetermined, denied, granted };

    virtual ~MicrophoneAccess() = default;

    virtual Permission permission() const = 0;
    // Asks for access; returns when answered.
    virtual QCoro::Task<> requestPermission() = 0;
};

} // namespace ondrila
