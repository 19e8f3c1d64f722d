#pragma once

#include "core/api/me_response.h"
#include "core/api/plan.h"
#include "core/auth/auth_model.h"

#include <optional>

namespace ondrila {

// What a session reads of the account, and the one thing it asks of it.
class SessionAccount {
public:
    virtual ~SessionAccount() = default;
    virtual AuthModel::Status::Kind status() const = 0;
    // Free when no account record has loaded.
    virtual Plan plan() const = 0;
    virtual std::optional<SubscriptionInfo::Status> subscriptionStatus() const = 0;
    // Resumes once the saved session has been read at launch (at once when it has).
    virtual QCoro::Task<> untilRestored() = 0;
    // Reloads the account record (its usage) in the background.
    virtual void refreshMe() = 0;
};

// The account model behind the session's view of it.
class AuthSessionAccount final : public SessionAccount {
public:
    explicit AuthSessionAccount(AuthModel& auth)
        : m_auth(auth)
    {
    }

    AuthModel::Status::Kind status() const override { return m_auth.status().kind; }
    Plan plan() const override { return m_auth.plan(); }
    std::optional<SubscriptionInfo::Status> subscriptionStatus() const override
    {
        const auto& me = m_auth.me();
        if (!me || !me->subscription)
            return std::nullopt;
        return me->subscription->status;
    }
    void refreshMe() override { m_auth.refreshMe(); }
    QCoro::Task<> untilRestored() override { return m_auth.untilRestored(); }

private:
    AuthModel& m_auth;
};

} // namespace ondrila
