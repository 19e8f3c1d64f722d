#pragma once

#include <QImage>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <chrono>
#include <optional>

class QNetworkAccessManager;

namespace ondrila {

// Loads the account's avatar picture. The address comes from the account server, so a load is
// held to at most `maxBytes`, ends after `timeout`, follows no redirect, and keeps no picture
// when anything fails: the view then keeps the initials. A new address cancels the load under
// way. Main thread.
class AvatarLoader : public QObject {
    Q_OBJECT

public:
    static constexpr qint64 maxBytes = 2 * 1024 * 1024;
    static constexpr std::chrono::milliseconds defaultTimeout {10'000};

    explicit AvatarLoader(std::chrono::milliseconds timeout = defaultTimeout, QObject* parent = nullptr);
    ~AvatarLoader() override;

    // Starts loading the address (https, or http on this machine, as the account model gives
    // it); none forgets the picture. The same address again changes nothing.
    void load(const std::optional<QUrl>& url);
    // The loaded picture; null while loading, after a failure and without an address.
    QImage image() const { return m_image; }
    bool isLoading() const { return m_reply != nullptr; }

Q_SIGNALS:
    void imageChanged();
    // A load ended, with a picture or without.
    void finished();

private:
    void cancel();
    void setImage(const QImage& image);
    void readBody();
    void complete();
    void fail();

    const std::chrono::milliseconds m_timeout;
    QNetworkAccessManager* m_network;
    std::optional<QUrl> m_url;
    QPointer<QNetworkReply> m_reply;
    QByteArray m_body;
    QTimer m_deadline;
    QImage m_image;
};

} // namespace ondrila
