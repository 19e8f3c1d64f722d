#include "core/auth/pkce.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

#include <cstring>
#include <vector>

namespace ondrila {
namespace {

QString urlSafe(const QByteArray& bytes)
{
    return QString::fromLatin1(
        bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

QByteArray sha256(const QString& text)
{
    return QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256);
}

} // namespace

QByteArray randomBytes(int count)
{
    if (count <= 0)
        return {};
    std::vector<quint32> words((count + 3) / 4);
    QRandomGenerator::system()->fillRange(words.data(), static_cast<qsizetype>(words.size()));
    QByteArray bytes(count, Qt::Uninitialized);
    std::memcpy(bytes.data(), words.data(), static_cast<size_t>(count));
    return bytes;
}

QString randomURLSafeString(int byteCount)
{
    return urlSafe(randomBytes(byteCount));
}

QString PKCE::makeVerifier()
{
    return randomURLSafeString(64);
}

QString PKCE::challenge(const QString& verifier)
{
    return urlSafe(sha256(verifier));
}

QString Nonce::make()
{
    return randomURLSafeString(32);
}

QString Nonce::sha256Hex(const QString& text)
{
    return QString::fromLatin1(sha256(text).toHex());
}

} // namespace ondrila
