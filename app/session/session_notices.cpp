#include "app/session/session_notices.h"

using namespace Qt::StringLiterals;

namespace ondrila {

namespace {
const QString warningSymbol = u"exclamationmark.triangle.fill"_s;
} // namespace

SessionNotice blockNotice(Readiness::Block block, Plan plan, std::optional<SubscriptionInfo::Status> subscription)
{
    using Tone = HUDNotice::Tone;
    switch (block) {
    case Readiness::Block::notConfigured:
        return {{u"gearshape"_s, u"Ondrila isn't set up yet"_s, Tone::warning, u"Open"_s}, NoticeAction::openMainWindow};
    case Readiness::Block::signedOut:
        return {{u"person.crop.circle"_s, u"Sign in to use Ondrila"_s, Tone::info, u"Sign in"_s},
                NoticeAction::openMainWindow};
    case Readiness::Block::microphone:
        return {{u"mic.slash"_s, u"Ondrila can't use the microphone"_s, Tone::warning, u"Settings"_s},
                NoticeAction::openMicrophoneSettings};
    case Readiness::Block::quota:
        break;
    }
    if (plan == Plan::hobby)
        return {{warningSymbol, u"This week's words are used up"_s, Tone::warning, u"Upgrade to Pro"_s},
                NoticeAction::showPlans};
    if (plan == Plan::free && subscription == SubscriptionInfo::Status::pastDue)
        return {{u"creditcard"_s, u"Payment failed, so you're on Free"_s, Tone::warning, u"Update card"_s},
                NoticeAction::openPortal};
    return {{warningSymbol, u"This week's free words are used up"_s, Tone::warning, u"Upgrade"_s},
            NoticeAction::showPlans};
}

HUDNotice canceledNotice()
{
    return {u"xmark.circle"_s, u"Canceled"_s, HUDNotice::Tone::info, std::nullopt};
}

HUDNotice copiedInsteadNotice()
{
    return {u"doc.on.clipboard"_s, u"Copied, because you switched apps"_s, HUDNotice::Tone::info, std::nullopt};
}

HUDNotice refusedNotice()
{
    return {u"lock.fill"_s, u"Not in password fields"_s, HUDNotice::Tone::info, std::nullopt};
}

HUDNotice undoFailedNotice()
{
    return {u"exclamationmark.circle"_s, u"The text changed, so there's nothing to undo"_s, HUDNotice::Tone::info,
            std::nullopt};
}

ErrorEnding errorEnding(const APIError& error)
{
    using Kind = APIError::Kind;
    switch (error.kind()) {
    case Kind::cancelled:
        return {ErrorEnding::Kind::hide, {}, {}};
    case Kind::badRequest:
        if (error.message().contains(u"too short"_s, Qt::CaseInsensitive))
            return {ErrorEnding::Kind::hide, {}, {}};
        break;
    case Kind::quotaExceeded:
        return {ErrorEnding::Kind::quota, {}, hold::quota};
    case Kind::unauthorized:
        return {ErrorEnding::Kind::notice,
                {{u"person.crop.circle"_s, u"Sign in to use Ondrila"_s, HUDNotice::Tone::info, u"Sign in"_s},
                 NoticeAction::openMainWindow},
                hold::unauthorized};
    default:
        break;
    }
    const bool offline = error.kind() == Kind::transport && error.networkCode() == NetworkErrorCode::notConnectedToInternet;
    return {ErrorEnding::Kind::notice,
            {{offline ? u"wifi.slash"_s : warningSymbol, error.userMessage(), HUDNotice::Tone::warning, std::nullopt},
             NoticeAction::none},
            hold::otherError};
}

} // namespace ondrila
