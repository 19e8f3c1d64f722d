#include "platform/desktop/xdg/scheme_handler_choice.h"

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using Why = SchemeHandlerChoice::Why;

const QString thisBuild = QStringLiteral("/home/dev/ondrila/build/app/ondrila");
const QString otherBuildProgram = QStringLiteral("/home/dev/other/build/app/ondrila");
const QString installedProgram = QStringLiteral("/usr/bin/ondrila");
const QString ownEntryId = QStringLiteral("ondrila-url-handler.desktop");
const QString installedEntryId = SchemeHandlerChoice::installedId;
const QString chosenBrowserId = QStringLiteral("firefox-esr.desktop");

SchemeHandlerEntry foundEntry(const QString& id, const QString& program, bool listsScheme = true)
{
    return {.id = id, .program = program, .listsScheme = listsScheme};
}

struct ChoiceCase {
    const char* what;
    SchemeHandlerFacts facts;
    SchemeHandlerChoice expected;
};

TEST(SchemeHandlerChoiceTest, TakesTheDefaultOnlyFromNobodyTheGoneAndOtherCopies)
{
    const auto facts = [](QString program, QString defaultId, std::optional<SchemeHandlerEntry> current,
                          std::optional<SchemeHandlerEntry> installedEntry = std::nullopt, bool ownCurrent = false) {
        return SchemeHandlerFacts {.program = std::move(program),
                                   .ownId = ownEntryId,
                                   .defaultId = std::move(defaultId),
                                   .defaultEntry = std::move(current),
                                   .installedEntry = std::move(installedEntry),
                                   .ownEntryCurrent = ownCurrent};
    };
    const ChoiceCase cases[] = {
        {"a fresh home: the build writes its entry and makes it the default",
         facts(thisBuild, {}, std::nullopt),
         {.why = Why::noHandler, .writeOwnEntry = true, .makeDefault = ownEntryId}},
        {"the default is this build's own entry: nothing changes",
         facts(thisBuild, ownEntryId, foundEntry(ownEntryId, thisBuild), std::nullopt, true),
         {.why = Why::opensThisProgram}},
        {"the default's build was moved or deleted: the entry is written again, the default stays",
         facts(thisBuild, ownEntryId, foundEntry(ownEntryId, QString())),
         {.why = Why::handlerGone, .writeOwnEntry = true}},
        {"the default names an entry that was deleted",
         facts(thisBuild, QStringLiteral("ondrila-old.desktop"), std::nullopt),
         {.why = Why::handlerGone, .writeOwnEntry = true, .makeDefault = ownEntryId}},
        {"another build's entry (the same id, another file): this build takes it",
         facts(thisBuild, ownEntryId, foundEntry(ownEntryId, otherBuildProgram)),
         {.why = Why::anotherCopy, .writeOwnEntry = true}},
        {"the installed entry is the default, and this is a build: the build takes it",
         facts(thisBuild, installedEntryId, foundEntry(installedEntryId, installedProgram), foundEntry(installedEntryId, installedProgram)),
         {.why = Why::anotherCopy, .writeOwnEntry = true, .makeDefault = ownEntryId}},
        {"the installed program, its installed entry the default: nothing changes",
         facts(installedProgram, installedEntryId, foundEntry(installedEntryId, installedProgram), foundEntry(installedEntryId, installedProgram)),
         {.why = Why::opensThisProgram}},
        {"the installed program after a build took the default: back to the installed entry, nothing written",
         facts(installedProgram, ownEntryId, foundEntry(ownEntryId, otherBuildProgram), foundEntry(installedEntryId, installedProgram)),
         {.why = Why::anotherCopy, .makeDefault = installedEntryId}},
        {"the installed program in a fresh home: its installed entry becomes the default",
         facts(installedProgram, {}, std::nullopt, foundEntry(installedEntryId, installedProgram)),
         {.why = Why::noHandler, .makeDefault = installedEntryId}},
        {"an installed entry that does not name the scheme: the program writes its own",
         facts(installedProgram, {}, std::nullopt, foundEntry(installedEntryId, installedProgram, false)),
         {.why = Why::noHandler, .writeOwnEntry = true, .makeDefault = ownEntryId}},
        {"a fresh home where the entry is already written as this build writes it: only the default",
         facts(thisBuild, {}, std::nullopt, std::nullopt, true),
         {.why = Why::noHandler, .makeDefault = ownEntryId}},
        {"another program the user chose stays",
         facts(thisBuild, chosenBrowserId, foundEntry(chosenBrowserId, QStringLiteral("/usr/lib/firefox-esr/firefox-esr"))),
         {.why = Why::anotherProgramChosen}},
        {"another program whose program is gone: this program takes the default, their entry stays",
         facts(thisBuild, chosenBrowserId, foundEntry(chosenBrowserId, QString())),
         {.why = Why::handlerGone, .writeOwnEntry = true, .makeDefault = ownEntryId}},
        {"a hand-made entry that starts this very program stays",
         facts(thisBuild, QStringLiteral("mine.desktop"), foundEntry(QStringLiteral("mine.desktop"), thisBuild)),
         {.why = Why::opensThisProgram}},
    };
    for (const ChoiceCase& row : cases)
        EXPECT_EQ(SchemeHandlerChoice::choose(row.facts), row.expected) << row.what;
}

TEST(SchemeHandlerChoiceTest, TheOwnEntryIsNamedAfterTheScheme)
{
    EXPECT_EQ(SchemeHandlerChoice::ownId(QStringLiteral("ondrila")), QStringLiteral("ondrila-url-handler.desktop"));
    EXPECT_EQ(SchemeHandlerChoice::ownId(QStringLiteral("ondrila+dev")), QStringLiteral("ondrila-dev-url-handler.desktop"));
}

} // namespace
} // namespace ondrila
