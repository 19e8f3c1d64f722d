#include "core/session/speech_languages.h"

#include <gtest/gtest.h>

namespace ondrila {
namespace {

QStringList list(std::initializer_list<const char16_t*> codes)
{
    QStringList result;
    for (const char16_t* code : codes)
        result << QString::fromUtf16(code);
    return result;
}

TEST(SpeechLanguagesTest, Normalize)
{
    const std::vector<std::pair<QString, std::optional<QString>>> cases = {
        {QStringLiteral("en"), QStringLiteral("en")},
        {QStringLiteral("pt_BR"), QStringLiteral("pt")},
        {QStringLiteral("PT-br"), QStringLiteral("pt")},
        {QStringLiteral("zh-Hans-CN"), QStringLiteral("zh")},
        {QStringLiteral("nb-NO"), QStringLiteral("no")},
        {QStringLiteral("nn"), QStringLiteral("no")},
        {QStringLiteral("iw"), QStringLiteral("he")},
        {QStringLiteral("IW_il"), QStringLiteral("he")},
        {QStringLiteral("-en"), QStringLiteral("en")},
        {QStringLiteral("__de__"), QStringLiteral("de")},
        {QStringLiteral("ko"), std::nullopt},
        {QStringLiteral("eng"), std::nullopt},
        {QStringLiteral(""), std::nullopt},
        {QStringLiteral("-_-"), std::nullopt},
    };
    for (const auto& [code, normalized] : cases) {
        SCOPED_TRACE(code.toStdString());
        EXPECT_EQ(SpeechLanguages::normalize(code), normalized);
    }
}

TEST(SpeechLanguagesTest, Normalized)
{
    const std::vector<std::pair<QStringList, QStringList>> cases = {
        {{}, list({u"en"})},
        {list({u"ko", u"yue"}), list({u"en"})},
        {list({u"de", u"de-AT", u"fr", u"it", u"es", u"pt"}), list({u"de", u"fr", u"it", u"es"})},
        {list({u"fr-CA", u"ko", u"nb"}), list({u"fr", u"no"})},
    };
    for (const auto& [codes, normalized] : cases) {
        SCOPED_TRACE(codes.join(u',').toStdString());
        EXPECT_EQ(SpeechLanguages::normalized(codes), normalized);
    }
}

TEST(SpeechLanguagesTest, PreferredCodes)
{
    struct Case {
        QStringList first;
        QStringList second;
        QStringList preferred;
    };
    const std::vector<Case> cases = {
        {list({u"fr-FR", u"de-DE"}), list({u"fr"}), list({u"fr", u"de", u"en"})},
        {list({u"en-US"}), {}, list({u"en"})},
        {list({u"de", u"fr", u"it", u"es", u"en"}), {}, list({u"de", u"fr", u"it", u"es"})},
        {list({u"de", u"fr", u"it", u"es"}), {}, list({u"de", u"fr", u"it", u"es"})},
        {list({u"ko"}), list({u"ja-JP"}), list({u"ja", u"en"})},
        {{}, {}, list({u"en"})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first.join(u',').toStdString() + " | " + c.second.join(u',').toStdString());
        EXPECT_EQ(SpeechLanguages::preferredCodes(c.first, c.second), c.preferred);
    }
}

TEST(SpeechLanguagesTest, Name)
{
    EXPECT_EQ(SpeechLanguages::name(QStringLiteral("de")), u"Deutsch");
    EXPECT_EQ(SpeechLanguages::name(QStringLiteral("vi")), u"Tiếng Việt");
    EXPECT_EQ(SpeechLanguages::name(QStringLiteral("ja")), u"日本語");
    EXPECT_EQ(SpeechLanguages::name(QStringLiteral("DE")), u"DE");
    EXPECT_EQ(SpeechLanguages::name(QStringLiteral("xx")), u"xx");
}

TEST(SpeechLanguagesTest, SupportedCodesAreTheCodesOfAllLanguages)
{
    QSet<QString> codes;
    for (const auto& language : SpeechLanguages::all())
        codes.insert(language.code);
    EXPECT_EQ(SpeechLanguages::all().size(), 19);
    EXPECT_EQ(SpeechLanguages::supportedCodes(), codes);
}

} // namespace
} // namespace ondrila
