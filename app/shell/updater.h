#pragma once

#include <QString>
#include <QUrl>
#include <QVariantHash>

#include <functional>
#include <optional>

namespace ondrila {

// The update feed of a build, from the keys "SUFeedURL" and "SUPublicEDKey" of its information
// file. Linux builds have no update framework: updates come through the package manager.
struct UpdateFeed {
    // "SUFeedURL" as text, trimmed of spaces and tabs at both ends; only a URL with a host.
    static std::optional<QUrl> feedURL(const QVariantHash& info);
    // "SUPublicEDKey" as text, trimmed the same way; empty when absent or not text.
    static QString publicEDKey(const QVariantHash& info);
    static bool isConfigured(const QVariantHash& info);
};

// The program's updater. It reads the feed keys on every use, so that the update commands show
// only in a build that has a feed; it never downloads or runs anything, since no update
// framework exists here: start() and checkForUpdates() change nothing.
class Updater {
public:
    // Reads the information file; the program's is :/Info.ini.
    explicit Updater(std::function<QVariantHash()> readInfo = &Updater::programInfo);

    static QVariantHash programInfo();

    bool isConfigured() const { return UpdateFeed::isConfigured(m_readInfo()); }
    void start();
    void checkForUpdates();

private:
    std::function<QVariantHash()> m_readInfo;
};

} // namespace ondrila
