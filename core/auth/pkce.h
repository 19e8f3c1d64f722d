#pragma once

#include <QByteArray>
#include <QString>

namespace ondrila {

// `count` bytes from the system's cryptographically secure generator; none for a count below 1.
QByteArray randomBytes(int count);
// The unpadded base64url text of `byteCount` fresh random bytes: ceil(4n/3) characters.
QString randomURLSafeString(int byteCount);

// The verifier and challenge of a sign-in's code exchange (RFC 7636, method S256).
namespace PKCE {
// 64 random bytes: 86 characters.
QString makeVerifier();
// The SHA-256 of the verifier's UTF-8 bytes, unpadded base64url: 43 characters.
QString challenge(const QString& verifier);
} // namespace PKCE

namespace Nonce {
// 32 random bytes: 43 characters.
QString make();
// The SHA-256 of the text's UTF-8 bytes as 64 lower-case hexadecimal digits.
QString sha256Hex(const QString& text);
} // namespace Nonce

} // namespace ondrila
