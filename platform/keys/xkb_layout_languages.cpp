#include "platform/keys/xkb_layout_languages.h"

#include <QHash>

namespace ondrila {

std::optional<QString> languageOfXkbLayout(const QString& layout)
{
    static const QHash<QString, QString> languages = {
        {QStringLiteral("us"), QStringLiteral("en")}, {QStringLiteral("gb"), QStringLiteral("en")},
        {QStringLiteral("de"), QStringLiteral("de")}, {QStringLiteral("fr"), QStringLiteral("fr")},
        {QStringLiteral("es"), QStringLiteral("es")}, {QStringLiteral("it"), QStringLiteral("it")},
        {QStringLiteral("pt"), QStringLiteral("pt")}, {QStringLiteral("br"), QStringLiteral("pt")},
        {QStringLiteral("tr"), QStringLiteral("tr")}, {QStringLiteral("nl"), QStringLiteral("nl")},
        {QStringLiteral("se"), QStringLiteral("sv")}, {QStringLiteral("no"), QStringLiteral("no")},
        {QStringLiteral("dk"), QStringLiteral("da")}, {QStringLiteral("fi"), QStringLiteral("fi")},
        {QStringLiteral("in"), QStringLiteral("hi")}, {QStringLiteral("vn"), QStringLiteral("vi")},
        {QStringLiteral("ara"), QStringLiteral("ar")}, {QStringLiteral("il"), QStringLiteral("he")},
        {QStringLiteral("jp"), QStringLiteral("ja")}, {QStringLiteral("pk"), QStringLiteral("ur")},
        {QStringLiteral("cn"), QStringLiteral("zh")},
    };
    // A variant may follow the name in parentheses.
    const QString name = layout.section(u'(', 0, 0).trimmed();
    const auto found = languages.constFind(name);
    if (found == languages.constEnd())
        return std::nullopt;
    return *found;
}

QStringList languagesOfXkbLayouts(const QString& layoutList)
{
    QStringList result;
    for (const QString& layout : layoutList.split(u',', Qt::SkipEmptyParts)) {
        if (const auto language = languageOfXkbLayout(layout))
            result.append(*language);
    }
    return result;
}

} // namespace ondrila
