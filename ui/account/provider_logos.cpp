#include "ui/account/provider_logos.h"

#include "ui/design/symbol_icon.h"

namespace ondrila {

QIcon providerLogo(SignInProvider provider)
{
    if (provider == SignInProvider::apple)
        return symbolIcon(QStringLiteral("apple.logo"));
    return QIcon(QStringLiteral(":/account/GoogleG.svg"));
}

} // namespace ondrila
