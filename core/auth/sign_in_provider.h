#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace ondrila {

// The identity provider the user picked on the sign-in screen.
enum class SignInProvider { apple, google };

// "apple" or "google".
QString toText(SignInProvider provider);
// Only the exact text forms make a provider.
std::optional<SignInProvider> signInProviderFromText(const QString& text);
// apple, google.
QList<SignInProvider> allSignInProviders();

} // namespace ondrila
