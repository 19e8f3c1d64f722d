#pragma once

#include "core/auth/sign_in_provider.h"

#include <QString>

namespace ondrila {

// The sign-in screen's words.
struct SignInTexts {
    // "Welcome back" on the window's own screen, "Welcome to Ondrila" in the first run.
    static QString title(bool standalone);
    // "Sign in to start writing with your voice."
    static QString subtitle();
    // "This build isn't connected to a Ondrila account server yet. Add your Supabase project URL
    // and publishable key to the build configuration (cmake/BuildConfig.cmake), then rebuild."
    static QString notConfigured();
    // "Apple", "Google".
    static QString providerName(SignInProvider provider);
    // "Continue with Apple", "Continue with Google".
    static QString continueWith(SignInProvider provider);
    // "Waiting for your browser": what a loading provider button says to screen readers.
    static QString waitingForBrowser();
    // "Finish signing in with Google in your browser, then choose Open the desktop app."
    static QString finishInBrowser(SignInProvider provider);
    // "Signing you in…"
    static QString signingYouIn();
    // "Open browser again"
    static QString reopen();
    // "Cancel"
    static QString cancel();
    // "Signing in opens <host> in your browser."
    static QString webSiteNote(const QString& host);
    // "Links back to Ondrila open <handler>, as <file> sets, so signing in can't return here.
    // Remove that setting, then restart Ondrila."
    static QString linksOpenElsewhere(const QString& handler, const QString& file);
};

} // namespace ondrila
