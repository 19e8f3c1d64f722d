#include "app/settings/selection_candidates.h"

#include <algorithm>

namespace ondrila {

QString applicationDisplayName(const QString& id, const std::function<QString(const QString&)>& lookUp)
{
    QString name = lookUp ? lookUp(id) : QString();
    if (name.isEmpty())
        return id;
    return name.remove(QStringLiteral(".app"));
}

std::vector<SelectionCandidate> selectionCandidates(const std::vector<RunningApplication>& running,
                                                    const QStringList& disabledApps, qint64 ownProcessId,
                                                    const QString& ownId,
                                                    const std::function<QString(const QString&)>& lookUp)
{
    std::vector<SelectionCandidate> candidates;
    for (const RunningApplication& application : running) {
        if (application.id.isEmpty() || application.processId == ownProcessId || application.id == ownId
            || disabledApps.contains(application.id))
            continue;
        if (std::ranges::any_of(candidates, [&application](const auto& known) { return known.id == application.id; }))
            continue;
        candidates.push_back({application.id, applicationDisplayName(application.id, lookUp)});
    }
    std::ranges::stable_sort(candidates, [](const auto& a, const auto& b) { return a.name < b.name; });
    return candidates;
}

} // namespace ondrila
