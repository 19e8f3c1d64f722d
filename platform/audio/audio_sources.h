#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace ondrila {

struct AudioSourceInfo {
    QString name;
    QString description; // null when the source has none
    bool isMonitor = false; // records what a sink plays
};

// The sound server's sources and its default source.
class AudioSources {
public:
    // Watching lasts as long as this object.
    class Watch {
    public:
        virtual ~Watch() = default;
    };

    virtual ~AudioSources() = default;

    // Every source, in the server's order; empty when they can't be read.
    virtual std::vector<AudioSourceInfo> sources() = 0;
    // None when there is no default source or it can't be read.
    virtual std::optional<QString> defaultSourceName() = 0;
    // Calls `changed` whenever a source comes or goes or the default source changes, on a thread
    // of the implementation's own; it must not block or call back into the sources.
    virtual std::unique_ptr<Watch> watch(std::function<void()> changed) = 0;
};

} // namespace ondrila
