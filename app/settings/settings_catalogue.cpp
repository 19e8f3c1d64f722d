#include "app/settings/settings_catalogue.h"

namespace ondrila::SettingsCatalogue {

namespace {

struct Entry {
    QString title;
    QString symbol;
    QStringList keywords;
};

const Entry& entry(SettingsPage page)
{
    using namespace Qt::StringLiterals;
    static const Entry entries[] = {
        {u"General"_s, u"gearshape"_s,
         {u"update"_s, u"updates"_s, u"version"_s, u"language"_s, u"languages"_s, u"cleanup"_s, u"verbatim"_s,
          u"raw"_s, u"vocabulary"_s, u"words"_s, u"style"_s, u"dictation"_s, u"login"_s, u"startup"_s, u"pause"_s,
          u"appearance"_s, u"dark"_s, u"light"_s, u"theme"_s, u"mode"_s}},
        {u"Audio"_s, u"speaker.wave.2"_s,
         {u"microphone"_s, u"mic"_s, u"input"_s, u"sound"_s, u"sounds"_s, u"chime"_s, u"mute"_s, u"audio"_s,
          u"volume"_s, u"music"_s}},
        {u"Shortcuts"_s, u"keyboard"_s,
         {u"dictate"_s, u"edit"_s, u"ask"_s, u"fn"_s, u"globe"_s, u"🌐"_s, u"key"_s, u"hotkey"_s, u"record"_s}},
        {u"Selection"_s, u"cursorarrow.and.square.on.square.dashed"_s,
         {u"selection"_s, u"pill"_s, u"apps"_s, u"disable"_s, u"never"_s}},
        {u"History & privacy"_s, u"clock.arrow.circlepath"_s,
         {u"history"_s, u"retention"_s, u"keep"_s, u"delete"_s, u"privacy"_s, u"audio"_s, u"recording"_s,
          u"data"_s}},
        {u"Permissions"_s, u"lock.shield"_s,
         {u"microphone"_s, u"accessibility"_s, u"input monitoring"_s, u"clipboard"_s, u"pasteboard"_s,
          u"privacy"_s}},
        {u"Plan & billing"_s, u"creditcard"_s,
         {u"plan"_s, u"hobby"_s, u"pro"_s, u"free"_s, u"billing"_s, u"subscription"_s, u"upgrade"_s, u"cancel"_s,
          u"invoice"_s, u"card"_s, u"payment"_s, u"usage"_s, u"words"_s, u"quota"_s}},
        {u"Account"_s, u"person.crop.circle"_s, {u"sign in"_s, u"sign out"_s, u"email"_s}},
    };
    return entries[static_cast<int>(page)];
}

bool isTrimmed(QChar c)
{
    return c == u'\t' || c.category() == QChar::Separator_Space;
}

} // namespace

const std::vector<SettingsPage>& allPages()
{
    static const std::vector<SettingsPage> pages {
        SettingsPage::general,     SettingsPage::audio, SettingsPage::shortcuts, SettingsPage::selection,
        SettingsPage::history,     SettingsPage::permissions, SettingsPage::plan, SettingsPage::account,
    };
    return pages;
}

QString title(SettingsPage page)
{
    return entry(page).title;
}

QString symbol(SettingsPage page)
{
    return entry(page).symbol;
}

const QStringList& keywords(SettingsPage page)
{
    return entry(page).keywords;
}

const std::vector<Group>& groups()
{
    static const std::vector<Group> groups {
        {QStringLiteral("Ondrila"),
         {SettingsPage::general, SettingsPage::audio, SettingsPage::shortcuts, SettingsPage::selection,
          SettingsPage::history}},
        {QStringLiteral("Access"), {SettingsPage::permissions, SettingsPage::plan, SettingsPage::account}},
    };
    return groups;
}

QString trimmedQuery(const QString& query)
{
    qsizetype start = 0;
    qsizetype end = query.size();
    while (start < end && isTrimmed(query.at(start)))
        ++start;
    while (end > start && isTrimmed(query.at(end - 1)))
        --end;
    return query.mid(start, end - start);
}

bool matches(SettingsPage page, const QString& query)
{
    const QString needle = trimmedQuery(query);
    if (needle.isEmpty())
        return true;
    if (title(page).contains(needle, Qt::CaseInsensitive))
        return true;
    for (const QString& keyword : keywords(page)) {
        if (keyword.contains(needle, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

} // namespace ondrila::SettingsCatalogue
