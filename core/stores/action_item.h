#pragma once

#include "core/api/quick_action.h"
#include "core/api/user_action.h"

#include <QHashFunctions>
#include <QString>

#include <variant>

namespace ondrila {

// One Quick Action as the popover, the Edit action and the Quick Actions page take it: a
// built-in action of the catalogue or one of the user's own.
struct ActionItem {
    struct BuiltIn {
        QuickAction action; // its id is the catalogue id the server knows

        friend bool operator==(const BuiltIn&, const BuiltIn&) = default;
    };
    struct Custom {
        QString id; // of the user's own action

        friend bool operator==(const Custom&, const Custom&) = default;
    };
    using Kind = std::variant<BuiltIn, Custom>;

    QString id;
    QString label;
    QString symbol; // a symbol name (see symbolIcon)
    Kind kind;

    // The item of a catalogue action.
    static ActionItem fromQuickAction(const QuickAction& action);
    // The item of an entry of the user's list: an adopted built-in action becomes a catalogue
    // action rebuilt from the entry (empty summary, category other, not a default); one the user
    // wrote becomes a custom item.
    static ActionItem fromUserAction(const UserAction& action);

    // A built-in action that asks for a target language before it runs.
    bool needsLanguage() const;

    friend bool operator==(const ActionItem&, const ActionItem&) = default;
};

size_t qHash(const ActionItem& item, size_t seed = 0);

} // namespace ondrila
