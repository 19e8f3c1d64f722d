#pragma once

#include "platform/desktop/running_applications.h"

#include <QStringList>

#include <functional>
#include <vector>

namespace ondrila {

// An application the Selection page may add: its id and the name it is shown by.
struct SelectionCandidate {
    QString id;
    QString name;

    friend bool operator==(const SelectionCandidate&, const SelectionCandidate&) = default;
};

// The display name of an application id: the looked-up name with every ".app" removed, else
// the id itself.
QString applicationDisplayName(const QString& id, const std::function<QString(const QString&)>& lookUp);

// The running applications the page offers: not the program itself (its process or its id), not
// one already listed, sorted by name with a plain case-sensitive comparison.
std::vector<SelectionCandidate> selectionCandidates(const std::vector<RunningApplication>& running,
                                                    const QStringList& disabledApps, qint64 ownProcessId,
                                                    const QString& ownId,
                                                    const std::function<QString(const QString&)>& lookUp);

} // namespace ondrila
