#pragma once

#include "core/stores/action_item.h"
#include "ui/hud/quick_actions_popover.h"

#include <QObject>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace ondrila {

// What the Quick Actions popover offers, written by the session engine and read by its panel
// view. Each setter announces its change only when the new value differs.
class QuickActionsModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(std::vector<ondrila::QuickActionsPopover::Item> items READ items WRITE setItems NOTIFY itemsChanged)
    Q_PROPERTY(QStringList languages READ languages WRITE setLanguages NOTIFY languagesChanged)

public:
    using Item = QuickActionsPopover::Item;

    // The target languages offered before the user has chosen one.
    static QStringList defaultLanguages();

    explicit QuickActionsModel(QObject* parent = nullptr);

    const std::vector<Item>& items() const { return m_items; }
    void setItems(std::vector<Item> items);
    const QStringList& languages() const { return m_languages; }
    void setLanguages(QStringList languages);

    // One item per action, in order; a built-in action whose parameter is a target language
    // needs one, a custom action never does. Sets the items, then the languages.
    void load(const std::vector<ActionItem>& actions, QStringList languages);

    // The user ran an item, with the chosen language for one that needs it.
    std::function<void(const Item&, const std::optional<QString>&)> onRun =
        [](const Item&, const std::optional<QString>&) {};

Q_SIGNALS:
    void itemsChanged();
    void languagesChanged();

private:
    std::vector<Item> m_items;
    QStringList m_languages;
};

} // namespace ondrila
