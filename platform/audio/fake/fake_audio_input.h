#pragma once

#include "platform/audio/audio_input.h"

#include <QStringList>

namespace ondrila {

// A record stream the test drives: it delivers buffers and ends the stream by hand, on the
// test's thread.
class FakeAudioInput : public AudioInput {
public:
    MicrophonePermission permissionAnswer = MicrophonePermission::granted;
    bool requestAnswer = true;
    AudioFormat format{16000, 1, SampleType::int16};
    // While set, every start fails with this description.
    std::optional<QString> startFailure;

    QStringList startedSources; // every successful start, in order ("" = default source)
    int stops = 0;

    bool isRunning() const { return m_running; }

    void deliver(const QByteArray& data) { deliver(PcmBuffer{format, data}); }
    void deliver(const PcmBuffer& buffer)
    {
        if (m_running && m_handlers.buffer)
            m_handlers.buffer(buffer);
    }
    // The source went away under the running stream.
    void endStream()
    {
        if (!m_running)
            return;
        m_running = false;
        if (m_handlers.ended)
            m_handlers.ended();
    }

    MicrophonePermission permission() const override { return permissionAnswer; }
    bool requestPermission() override { return requestAnswer; }
    AudioFormat inputFormat() override { return format; }

    std::optional<QString> start(const QString& sourceName, Handlers handlers) override
    {
        m_running = false;
        if (startFailure)
            return startFailure;
        m_handlers = std::move(handlers);
        m_running = true;
        startedSources.append(sourceName);
        return std::nullopt;
    }

    void stop() override
    {
        ++stops;
        m_running = false;
        m_handlers = {};
    }

private:
    bool m_running = false;
    Handlers m_handlers;
};

} // namespace ondrila
