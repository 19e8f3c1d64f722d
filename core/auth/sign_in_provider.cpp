#include "core/auth/sign_in_provider.h"

namespace ondrila {

QString toText(SignInProvider provider)
{
    switch (provider) {
    case SignInProvider::apple:
        return QStringLiteral("apple");
    case SignInProvider::google:
        return QStringLiteral("google");
    }
    Q_UNREACHABLE();
    return {};
}

std::optional<SignInProvider> signInProviderFromText(const QString& text)
{
    for (const SignInProvider provider : allSignInProviders()) {
        if (toText(provider) == text)
            return provider;
    }
    return std::nullopt;
}

QList<SignInProvider> allSignInProviders()
{
    return {SignInProvider::apple, SignInProvider::google};
}

} // namespace ondrila
