#include "core/session/speech_languages.h"

namespace ondrila {
namespace {

const QString english = QStringLiteral("en");

// Supported codes of the list in order, first occurrence of each.
QStringList supportedUnique(const QStringList& codes)
{
    QStringList result;
    for (const QString& code : codes) {
        const auto normalized = SpeechLanguages::normalize(code);
        if (normalized && !result.contains(*normalized))
            result << *normalized;
    }
    return result;
}

} // namespace

const QList<SpeechLanguages::Language>& SpeechLanguages::all()
{
    static const QList<Language> languages {
        {QStringLiteral("en"), QStringLiteral("English")},
        {QStringLiteral("es"), QStringLiteral("Español")},
        {QStringLiteral("de"), QStringLiteral("Deutsch")},
        {QStringLiteral("fr"), QStringLiteral("Français")},
        {QStringLiteral("it"), QStringLiteral("Italiano")},
        {QStringLiteral("pt"), QStringLiteral("Português")},
        {QStringLiteral("tr"), QStringLiteral("Türkçe")},
        {QStringLiteral("nl"), QStringLiteral("Nederlands")},
        {QStringLiteral("sv"), QStringLiteral("Svenska")},
        {QStringLiteral("no"), QStringLiteral("Norsk")},
        {QStringLiteral("da"), QStringLiteral("Dansk")},
        {QStringLiteral("fi"), QStringLiteral("Suomi")},
        {QStringLiteral("hi"), QStringLiteral("हिन्दी")},
        {QStringLiteral("vi"), QStringLiteral("Tiếng Việt")},
        {QStringLiteral("ar"), QStringLiteral("العربية")},
        {QStringLiteral("he"), QStringLiteral("עברית")},
        {QStringLiteral("ja"), QStringLiteral("日本語")},
        {QStringLiteral("ur"), QStringLiteral("اردو")},
        {QStringLiteral("zh"), QStringLiteral("中文")},
    };
    return languages;
}

const QSet<QString>& SpeechLanguages::supportedCodes()
{
    static const QSet<QString> codes = [] {
        QSet<QString> set;
        for (const Language& language : all())
            set.insert(language.code);
        return set;
    }();
    return codes;
}

QString SpeechLanguages::name(const QString& code)
{
    for (const Language& language : all()) {
        if (language.code == code)
            return language.name;
    }
    return code;
}

std::optional<QString> SpeechLanguages::normalize(const QString& code)
{
    const QString lowered = code.toLower().replace(u'_', u'-');
    const QStringList pieces = lowered.split(u'-', Qt::SkipEmptyParts);
    if (pieces.isEmpty())
        return std::nullopt;
    const QString& first = pieces.first();
    if (first == u"nb" || first == u"nn")
        return QStringLiteral("no");
    if (first == u"iw")
        return QStringLiteral("he");
    if (supportedCodes().contains(first))
        return first;
    return std::nullopt;
}

QStringList SpeechLanguages::normalized(const QStringList& codes)
{
    const QStringList result = supportedUnique(codes);
    if (result.isEmpty())
        return {english};
    return result.mid(0, maxSelected);
}

QStringList SpeechLanguages::preferredCodes(const QStringList& first, const QStringList& second)
{
    QStringList result = supportedUnique(first + second);
    if (!result.contains(english))
        result << english;
    return result.mid(0, maxSelected);
}

} // namespace ondrila
