#pragma once

#include "app/input/microphone_access.h"

namespace ondrila {

class AudioCapture;

// The microphone permission as the audio capture reports it.
class CaptureMicrophoneAccess final : public MicrophoneAccess {
public:
    explicit CaptureMicrophoneAccess(AudioCapture& capture) : m_capture(capture) {}

    Permission permission() const override;
    QCoro::Task<> requestPermission() override;

private:
    AudioCapture& m_capture;
};

} // namespace ondrila
