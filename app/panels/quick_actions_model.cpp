#include "app/panels/quick_actions_model.h"

namespace ondrila {

QStringList QuickActionsModel::defaultLanguages()
{
    return {QStringLiteral("English"),  QStringLiteral("Spanish"),
            QStringLiteral("French"),   QStringLiteral("German"),
            QStringLiteral("Italian"),  QStringLiteral("Portuguese"),
            QStringLiteral("Japanese"), QStringLiteral("Chinese (Simplified)"),
            QStringLiteral("Korean"),   QStringLiteral("Vietnamese"),
            QStringLiteral("Hindi")};
}

QuickActionsModel::QuickActionsModel(QObject* parent)
    : QObject(parent)
    , m_languages(defaultLanguages())
{
}

void QuickActionsModel::setItems(std::vector<Item> items)
{
    if (items == m_items)
        return;
    m_items = std::move(items);
    Q_EMIT itemsChanged();
}

void QuickActionsModel::setLanguages(QStringList languages)
{
    if (languages == m_languages)
        return;
    m_languages = std::move(languages);
    Q_EMIT languagesChanged();
}

void QuickActionsModel::load(const std::vector<ActionItem>& actions, QStringList languages)
{
    std::vector<Item> items;
    items.reserve(actions.size());
    for (const ActionItem& action : actions)
        items.push_back({action.id, action.label, action.symbol, action.needsLanguage()});
    setItems(std::move(items));
    setLanguages(std::move(languages));
}

} // namespace ondrila
