#include "core/api/json_decoding.h"
#include "core/auth/auth_session.h"
#include "core/auth/pending_sign_in.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;

QJsonObject parsed(const QByteArray& bytes)
{
    return QJsonDocument::fromJson(bytes).object();
}

const AuthSession kSession{.accessToken = u"access"_s,
                           .refreshToken = u"refresh"_s,
                           .expiresAt = {765432.125},
                           .user = {.id = u"user-1"_s, .email = u"dev@ondrila.test"_s}};

TEST(AuthSessionStoredForm, RoundTripsWithTimesAsSecondsSince2001)
{
    const QByteArray bytes = kSession.toJson();
    EXPECT_EQ(parsed(bytes).value(u"expiresAt"_s).toDouble(), 765432.125);
    EXPECT_EQ(parsed(bytes).keys(), (QStringList{u"accessToken"_s, u"expiresAt"_s, u"refreshToken"_s, u"user"_s}));
    EXPECT_EQ(AuthSession::fromJson(bytes), kSession);
    EXPECT_FALSE(bytes.contains('\n')); // compact
}

TEST(AuthSessionStoredForm, AbsentEmailIsNotWrittenAndNullReadsAsAbsent)
{
    AuthSession session = kSession;
    session.user.email.reset();
    const QByteArray bytes = session.toJson();
    EXPECT_FALSE(parsed(bytes).value(u"user"_s).toObject().contains(u"email"_s));
    EXPECT_EQ(AuthSession::fromJson(bytes), session);

    const QByteArray withNull =
        R"({"accessToken":"access","refreshToken":"refresh","expiresAt":765432.125,"user":{"id":"user-1","email":null}})";
    EXPECT_EQ(AuthSession::fromJson(withNull), session);
}

TEST(AuthSessionStoredForm, ZeroIsTheReferenceInstantNotTheUnixEpoch)
{
    const AuthSession session = AuthSession::fromJson(
        R"({"accessToken":"a","refreshToken":"r","expiresAt":0,"user":{"id":"u"},"later":{"x":1}})");
    EXPECT_EQ(session.expiresAt.toDateTime(), QDateTime(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC));
    EXPECT_EQ(AuthTime::fromDateTime(QDateTime(QDate(1970, 1, 1), QTime(0, 0), Qt::UTC)).secondsSince2001,
              -978307200.0);
}

// Any missing or mistyped key rejects the whole item.
TEST(AuthSessionStoredForm, RejectsItemsThatAreNotTheStoredForm)
{
    const QList<QByteArray> rows = {
        R"([])",
        R"("session")",
        R"({"refreshToken":"r","expiresAt":1,"user":{"id":"u"}})",
        R"({"accessToken":null,"refreshToken":"r","expiresAt":1,"user":{"id":"u"}})",
        R"({"accessToken":"a","refreshToken":7,"expiresAt":1,"user":{"id":"u"}})",
        R"({"accessToken":"a","refreshToken":"r","expiresAt":"2001-01-01T00:00:00Z","user":{"id":"u"}})",
        R"({"accessToken":"a","refreshToken":"r","expiresAt":1,"user":{"email":"e"}})",
        R"({"accessToken":"a","refreshToken":"r","expiresAt":1,"user":{"id":"u","email":5}})",
        R"({"accessToken":"a","refreshToken":"r","expiresAt":1,"user":"u"})",
        R"({"AccessToken":"a","refreshToken":"r","expiresAt":1,"user":{"id":"u"}})",
        R"({"accessToken":"a","refreshToken":"r","expiresAt":1,"user":{"id":"u"})",
    };
    for (const QByteArray& row : rows) {
        SCOPED_TRACE(row.toStdString());
        EXPECT_THROW(AuthSession::fromJson(row), JsonDecodingError);
    }
}

TEST(PendingSignInStoredForm, RoundTripsAndKeepsAnyProviderText)
{
    const PendingSignIn pending{.provider = u"github"_s,
                                .codeVerifier = u"verifier"_s,
                                .state = u"state"_s,
                                .createdAt = {-12.5}};
    const QByteArray bytes = pending.toJson();
    EXPECT_EQ(parsed(bytes).keys(), (QStringList{u"codeVerifier"_s, u"createdAt"_s, u"provider"_s, u"state"_s}));
    EXPECT_EQ(PendingSignIn::fromJson(bytes), pending);

    EXPECT_THROW(PendingSignIn::fromJson(R"({"provider":"apple","codeVerifier":"v","state":"s"})"), JsonDecodingError);
    EXPECT_THROW(PendingSignIn::fromJson(R"({"provider":"apple","codeVerifier":"v","state":1,"createdAt":1})"),
                 JsonDecodingError);
}

} // namespace
} // namespace ondrila
