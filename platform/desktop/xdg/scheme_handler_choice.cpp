#include "platform/desktop/xdg/scheme_handler_choice.h"

namespace ondrila {

SchemeHandlerChoice SchemeHandlerChoice::choose(const SchemeHandlerFacts& facts)
{
    const std::optional<SchemeHandlerEntry>& current = facts.defaultEntry;
    const bool gone = !current || current->program.isEmpty();
    if (!gone && current->program == facts.program)
        return {.why = Why::opensThisProgram};
    const bool ours = facts.defaultId == installedId || facts.defaultId == facts.ownId;
    if (!gone && !ours)
        return {.why = Why::anotherProgramChosen};

    SchemeHandlerChoice choice {.why = facts.defaultId.isEmpty() ? Why::noHandler
                                       : gone                    ? Why::handlerGone
                                                                 : Why::anotherCopy};
    const std::optional<SchemeHandlerEntry>& installed = facts.installedEntry;
    const bool installedOpensThis = installed && installed->program == facts.program && installed->listsScheme;
    const QString target = installedOpensThis ? installedId : facts.ownId;
    choice.writeOwnEntry = !installedOpensThis && !facts.ownEntryCurrent;
    if (facts.defaultId != target)
        choice.makeDefault = target;
    return choice;
}

QString SchemeHandlerChoice::ownId(const QString& scheme)
{
    // A scheme's "+" has no place in a desktop file id.
    QString id = scheme;
    id.replace(u'+', u'-');
    return id + QStringLiteral("-url-handler.desktop");
}

} // namespace ondrila
