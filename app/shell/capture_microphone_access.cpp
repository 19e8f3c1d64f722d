#include "app/shell/capture_microphone_access.h"

#include "core/audio/audio_capture.h"

namespace ondrila {

MicrophoneAccess::Permission CaptureMicrophoneAccess::permission() const
{
    switch (m_capture.permission()) {
    case MicrophonePermission::granted: return Permission::granted;
    case MicrophonePermission::denied: return Permission::denied;
    case MicrophonePermission::undetermined: return Permission::undetermined;
    }
    return Permission::undetermined;
}

QCoro::Task<> CaptureMicrophoneAccess::requestPermission()
{
    const bool granted = co_await m_capture.requestPermission();
    Q_UNUSED(granted);
}

} // namespace ondrila
