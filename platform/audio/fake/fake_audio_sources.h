#pragma once

#include "platform/audio/audio_sources.h"

#include <map>

namespace ondrila {

class FakeAudioSources : public AudioSources {
public:
    std::vector<AudioSourceInfo> sourceList;
    std::optional<QString> defaultName;

    // A source came or went, or the default changed: tells every watcher.
    void notifyChange()
    {
        for (const auto& [id, changed] : m_watchers)
            changed();
    }
    std::size_t watcherCount() const { return m_watchers.size(); }

    std::vector<AudioSourceInfo> sources() override { return sourceList; }
    std::optional<QString> defaultSourceName() override { return defaultName; }

    std::unique_ptr<Watch> watch(std::function<void()> changed) override
    {
        const int id = m_nextId++;
        m_watchers.emplace(id, std::move(changed));
        return std::make_unique<FakeWatch>(*this, id);
    }

private:
    class FakeWatch : public Watch {
    public:
        FakeWatch(FakeAudioSources& sources, int id)
            : m_sources(sources)
            , m_id(id)
        {
        }
        ~FakeWatch() override { m_sources.m_watchers.erase(m_id); }

    private:
        FakeAudioSources& m_sources;
        int m_id;
    };

    std::map<int, std::function<void()>> m_watchers;
    int m_nextId = 0;
};

} // namespace ondrila
