#include "core/auth/pkce.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;

bool isUrlSafe(const QString& text)
{
    static const QRegularExpression alphabet(u"^[A-Za-z0-9_-]*$"_s);
    return alphabet.match(text).hasMatch();
}

TEST(PKCETest, ChallengeOfTheRfc7636AppendixBVerifier)
{
    EXPECT_EQ(PKCE::challenge(u"dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk"_s),
              u"E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM"_s);
}

TEST(PKCETest, RandomValuesHaveTheirLengthsInTheUrlSafeAlphabet)
{
    const struct {
        QString value;
        qsizetype length;
    } rows[] = {
        {PKCE::makeVerifier(), 86}, {randomURLSafeString(16), 22}, {Nonce::make(), 43},
        {PKCE::challenge(PKCE::makeVerifier()), 43}, {randomURLSafeString(0), 0}, {randomURLSafeString(1), 2},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(row.value.size(), row.length) << row.value.toStdString();
        EXPECT_TRUE(isUrlSafe(row.value)) << row.value.toStdString();
    }
    EXPECT_NE(PKCE::makeVerifier(), PKCE::makeVerifier());
    EXPECT_EQ(randomBytes(7).size(), 7);
    EXPECT_TRUE(randomBytes(0).isEmpty());
    EXPECT_TRUE(randomBytes(-1).isEmpty());
}

TEST(PKCETest, NonceDigestIsLowerCaseHex)
{
    EXPECT_EQ(Nonce::sha256Hex(QString()), u"e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"_s);
    EXPECT_EQ(Nonce::sha256Hex(u"abc"_s), u"ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"_s);
}

} // namespace
} // namespace ondrila
