#pragma once

#include "core/auth/sign_in_provider.h"

#include <QIcon>

namespace ondrila {

// The provider's mark on its sign-in button: for Apple the one-colour symbol "apple.logo", for
// Google the four-colour "GoogleG" picture. Both are the program's own drawings.
QIcon providerLogo(SignInProvider provider);

} // namespace ondrila
