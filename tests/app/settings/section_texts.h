#pragma once

#include "ui/design/settings_row.h"
#include "ui/design/settings_section.h"

#include <QStringList>

#include <optional>
#include <utility>

namespace ondrila::test {

// The titles of a section's settings rows, in order.
inline QStringList rowTitles(const SettingsSection& section)
{
    QStringList titles;
    for (QWidget* row : section.rows()) {
        if (auto* settingsRow = qobject_cast<SettingsRow*>(row))
            titles << settingsRow->data().title;
    }
    return titles;
}

// A section's title and footer.
using Headings = std::pair<std::optional<QString>, std::optional<QString>>;
inline Headings headings(const SettingsSection& section)
{
    return {section.data().title, section.data().footer};
}

} // namespace ondrila::test
