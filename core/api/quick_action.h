#pragma once

#include "core/api/json_decoding.h"
#include "core/api/wire_enum.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace ondrila {

// One built-in action of the server's catalogue.
struct QuickAction {
    // The extra input an action needs before it can run. Decoded strictly.
    enum class Param { targetLanguage };
    // The group an action belongs to. Decoded leniently: a string that is no raw value is other.
    enum class Category { fix, tone, format, language, reply, other };

    QString id{};
    QString label{};
    QString symbol{};  // name of the icon drawn for it
    QString summary{}; // travels under "description"
    Category category = Category::other;
    bool isDefault = false; // on for a user who has not saved a list of their own
    std::optional<Param> param{};

    static QuickAction fromJson(const JsonReader& reader);
    // All seven keys, "param" only when there is one.
    QJsonObject toJson() const;

    friend bool operator==(const QuickAction&, const QuickAction&) = default;
};

template<>
struct WireEnum<QuickAction::Param> {
    static constexpr std::array cases{
        std::pair{QuickAction::Param::targetLanguage, QStringView(u"targetLanguage")}};
};

template<>
struct WireEnum<QuickAction::Category> {
    using Category = QuickAction::Category;
    static constexpr std::array cases{std::pair{Category::fix, QStringView(u"fix")},
                                      std::pair{Category::tone, QStringView(u"tone")},
                                      std::pair{Category::format, QStringView(u"format")},
                                      std::pair{Category::language, QStringView(u"language")},
                                      std::pair{Category::reply, QStringView(u"reply")},
                                      std::pair{Category::other, QStringView(u"other")}};
};

// The catalogue of built-in actions; also the form of the "actions-fallback" resource.
struct ActionsResponse {
    QList<QuickAction> actions{}; // entries that do not decode are left out

    static ActionsResponse fromJson(const JsonReader& reader);
    QJsonObject toJson() const;

    // The catalogue shipped with the program (":/actions-fallback.json"), offered while none has
    // come from the server; empty when the resource is missing or does not decode.
    static ActionsResponse fallback();

    friend bool operator==(const ActionsResponse&, const ActionsResponse&) = default;
};

} // namespace ondrila
