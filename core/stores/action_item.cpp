#include "core/stores/action_item.h"

namespace ondrila {

ActionItem ActionItem::fromQuickAction(const QuickAction& action)
{
    return {.id = action.id, .label = action.label, .symbol = action.symbol, .kind = BuiltIn{action}};
}

ActionItem ActionItem::fromUserAction(const UserAction& action)
{
    if (!action.builtinId)
        return {.id = action.id, .label = action.label, .symbol = action.symbol, .kind = Custom{action.id}};
    const QuickAction rebuilt{.id = *action.builtinId,
                              .label = action.label,
                              .symbol = action.symbol,
                              .summary = {},
                              .category = QuickAction::Category::other,
                              .isDefault = false,
                              .param = action.param};
    return {.id = action.id, .label = action.label, .symbol = action.symbol, .kind = BuiltIn{rebuilt}};
}

bool ActionItem::needsLanguage() const
{
    const auto* builtIn = std::get_if<BuiltIn>(&kind);
    return builtIn && builtIn->action.param.has_value();
}

size_t qHash(const ActionItem& item, size_t seed)
{
    QtPrivate::QHashCombine combine;
    seed = combine(seed, item.id);
    seed = combine(seed, item.label);
    seed = combine(seed, item.symbol);
    seed = combine(seed, item.kind.index());
    if (const auto* builtIn = std::get_if<ActionItem::BuiltIn>(&item.kind)) {
        const QuickAction& action = builtIn->action;
        seed = combine(seed, action.id);
        seed = combine(seed, action.label);
        seed = combine(seed, action.symbol);
        seed = combine(seed, action.summary);
        seed = combine(seed, static_cast<int>(action.category));
        seed = combine(seed, action.isDefault);
        seed = combine(seed, action.param ? static_cast<int>(*action.param) + 1 : 0);
    } else {
        seed = combine(seed, std::get<ActionItem::Custom>(item.kind).id);
    }
    return seed;
}

} // namespace ondrila
