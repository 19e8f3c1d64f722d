#pragma once

#include <QtGlobal>

#include <optional>

namespace ondrila {

// The system's setting of what the Fn (Globe) key does on its own.
class FnUsageStore {
public:
    virtual ~FnUsageStore() = default;

    // The usage in force, or none when the system cannot tell.
    virtual std::optional<qint32> readUsage() const = 0;
    // Whether the user's preferences hold a usage of their own.
    virtual bool hasPreference() const = 0;
    // Writes the usage into the user's preferences, or removes it when none.
    virtual void writePreference(std::optional<qint32> usage) = 0;
    // Whether the system can be told to apply a usage at once.
    virtual bool canApply() const = 0;
    virtual void applyUsage(qint32 usage) = 0;
};

// Linux desktops have no such setting: nothing can be read, written or applied.
class NoFnUsageStore final : public FnUsageStore {
public:
    std::optional<qint32> readUsage() const override { return std::nullopt; }
    bool hasPreference() const override { return false; }
    void writePreference(std::optional<qint32>) override {}
    bool canApply() const override { return false; }
    void applyUsage(qint32) override {}
};

} // namespace ondrila
