#pragma once

#include "devserver/dev_state.h"

#include <QString>

#include <optional>

namespace ondrila::e2e {

// What a user who has set the program up keeps on the computer.

// A session of the server's account in the keyring that stays valid for the whole run; throws
// KeychainError when the keyring cannot take it.
void seedSignedInSession(const DevAccount& account);
// The same with a session that the server started among its `sessions`, so that the program can
// refresh it.
void seedRefreshableSession(const DevAccount& account, DevSessions& sessions);
// No session in the keyring; throws KeychainError as above.
void removeSession();
// The access token of the session in the keyring; none when there is none or the keyring can't be
// read.
std::optional<QString> storedAccessToken();

// The first run's onboarding marked complete in the user's settings file at `path`.
bool writeOnboardingDone(const QString& path);

} // namespace ondrila::e2e
