#include "ui/account/sign_in_texts.h"

namespace ondrila {

QString SignInTexts::title(bool standalone)
{
    return standalone ? QStringLiteral("Welcome back") : QStringLiteral("Welcome to Ondrila");
}

QString SignInTexts::subtitle()
{
    return QStringLiteral("Sign in to start writing with your voice.");
}

QString SignInTexts::notConfigured()
{
    return QStringLiteral("This build isn't connected to a Ondrila account server yet. Add your Supabase project URL "
                          "and publishable key to the build configuration (cmake/BuildConfig.cmake), then rebuild.");
}

QString SignInTexts::providerName(SignInProvider provider)
{
    return provider == SignInProvider::apple ? QStringLiteral("Apple") : QStringLiteral("Google");
}

QString SignInTexts::continueWith(SignInProvider provider)
{
    return QStringLiteral("Continue with ") + providerName(provider);
}

QString SignInTexts::waitingForBrowser()
{
    return QStringLiteral("Waiting for your browser");
}

QString SignInTexts::finishInBrowser(SignInProvider provider)
{
    return QStringLiteral("Finish signing in with ") + providerName(provider)
        + QStringLiteral(" in your browser, then choose Open the desktop app.");
}

QString SignInTexts::signingYouIn()
{
    return QStringLiteral("Signing you in…");
}

QString SignInTexts::reopen()
{
    return QStringLiteral("Open browser again");
}

QString SignInTexts::cancel()
{
    return QStringLiteral("Cancel");
}

QString SignInTexts::webSiteNote(const QString& host)
{
    return QStringLiteral("Signing in opens ") + host + QStringLiteral(" in your browser.");
}

QString SignInTexts::linksOpenElsewhere(const QString& handler, const QString& file)
{
    return QStringLiteral("Links back to Ondrila open ") + handler + QStringLiteral(", as ") + file
        + QStringLiteral(" sets, so signing in can't return here. Remove that setting, then restart Ondrila.");
}

} // namespace ondrila
