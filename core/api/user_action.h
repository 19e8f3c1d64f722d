#pragma once

#include "core/api/json_decoding.h"
#include "core/api/quick_action.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <variant>

namespace ondrila {

// One entry of the user's own list: an adopted built-in action or one the user wrote.
struct UserAction {
    QString id{};
    std::optional<QString> builtinId{}; // the catalogue id of an adopted built-in action
    QString label{};
    QString symbol{};
    std::optional<QuickAction::Param> param{};
    std::optional<QString> instruction{};
    bool enabled = true; // offered in the Quick Actions popover; absent or null reads as true

    bool isCustom() const { return !builtinId.has_value(); }

    static UserAction fromJson(const JsonReader& reader);
    QJsonObject toJson() const;

    friend bool operator==(const UserAction&, const UserAction&) = default;
};

// The user's list, in the user's order.
struct UserActionsResponse {
    QList<UserAction> actions{}; // entries that do not decode are left out

    static UserActionsResponse fromJson(const JsonReader& reader);
    QJsonObject toJson() const;

    friend bool operator==(const UserActionsResponse&, const UserActionsResponse&) = default;
};

// The body that adds an entry to the user's list: adopt a built-in action, or write one.
class NewUserAction {
public:
    struct BuiltIn {
        QString id{};
        friend bool operator==(const BuiltIn&, const BuiltIn&) = default;
    };
    struct Custom {
        QString name{};
        QString instruction{};
        std::optional<QString> symbol{};
        friend bool operator==(const Custom&, const Custom&) = default;
    };

    static NewUserAction builtIn(QString id);
    static NewUserAction custom(QString name, QString instruction,
                                std::optional<QString> symbol = std::nullopt);

    const std::variant<BuiltIn, Custom>& value() const { return value_; }

    // {"builtinId"} for a built-in action; {"name", "instruction", "symbol"?} for one of the user's.
    QJsonObject toJson() const;

    friend bool operator==(const NewUserAction&, const NewUserAction&) = default;

private:
    explicit NewUserAction(std::variant<BuiltIn, Custom> value);

    std::variant<BuiltIn, Custom> value_;
};

// A change to one entry: only the fields that are set change.
struct UserActionPatch {
    std::optional<QString> name{};
    std::optional<QString> instruction{};
    std::optional<QString> symbol{};
    std::optional<bool> enabled{};

    static UserActionPatch fromJson(const JsonReader& reader);
    // Only the keys that are set; never a null.
    QJsonObject toJson() const;

    friend bool operator==(const UserActionPatch&, const UserActionPatch&) = default;
};

// The user's actions in their new order.
struct ReorderUserActionsRequest {
    QStringList ids{};

    static ReorderUserActionsRequest fromJson(const JsonReader& reader);
    QJsonObject toJson() const;

    friend bool operator==(const ReorderUserActionsRequest&, const ReorderUserActionsRequest&) = default;
};

} // namespace ondrila
