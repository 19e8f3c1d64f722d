#include "app/shell/avatar_loader.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <utility>

namespace ondrila {

AvatarLoader::AvatarLoader(std::chrono::milliseconds timeout, QObject* parent)
    : QObject(parent)
    , m_timeout(timeout)
    , m_network(new QNetworkAccessManager(this))
{
    m_deadline.setSingleShot(true);
    connect(&m_deadline, &QTimer::timeout, this, &AvatarLoader::fail);
}

AvatarLoader::~AvatarLoader()
{
    cancel();
}

void AvatarLoader::load(const std::optional<QUrl>& url)
{
    if (url == m_url)
        return;
    cancel();
    m_url = url;
    setImage({});
    if (!url)
        return;

    QNetworkRequest request(*url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferCache);
    m_reply = m_network->get(request);
    m_body.clear();
    connect(m_reply, &QNetworkReply::metaDataChanged, this, [this] {
        const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > maxBytes)
            fail();
    });
    connect(m_reply, &QNetworkReply::readyRead, this, &AvatarLoader::readBody);
    connect(m_reply, &QNetworkReply::finished, this, &AvatarLoader::complete);
    m_deadline.start(m_timeout);
}

void AvatarLoader::cancel()
{
    m_deadline.stop();
    m_body.clear();
    if (QNetworkReply* reply = m_reply) {
        m_reply = nullptr;
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}

void AvatarLoader::setImage(const QImage& image)
{
    if (image.isNull() && m_image.isNull())
        return;
    m_image = image;
    Q_EMIT imageChanged();
}

void AvatarLoader::readBody()
{
    if (!m_reply)
        return;
    m_body += m_reply->read(maxBytes + 1 - m_body.size());
    if (m_body.size() > maxBytes)
        fail();
}

void AvatarLoader::complete()
{
    if (!m_reply)
        return;
    readBody();
    if (!m_reply)
        return;
    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const bool ok = m_reply->error() == QNetworkReply::NoError && status >= 200 && status < 300;
    const QByteArray body = std::exchange(m_body, {});
    cancel();
    const QImage image = ok ? QImage::fromData(body) : QImage();
    setImage(image);
    Q_EMIT finished();
}

void AvatarLoader::fail()
{
    if (!m_reply)
        return;
    cancel();
    setImage({});
    Q_EMIT finished();
}

} // namespace ondrila
