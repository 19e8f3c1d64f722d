#pragma once

#include <QPainterPath>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace ondrila {

// The floating menu of Quick Actions beside a selection: one chip per action on glass, wrapped
// into rows. A plain action runs with one click; one that needs a target language opens a menu
// of the languages first. The popover reports the choice and nothing else: it neither closes
// itself nor handles keys.
class QuickActionsPopover : public QWidget {
    Q_OBJECT

public:
    struct Item {
        QString id; // distinct within the popover
        QString label; // shown as it stands
        QString symbol;
        bool needsLanguage = false;

        friend bool operator==(const Item&, const Item&) = default;
    };

    struct Data {
        std::vector<Item> items;
        QStringList languages; // shown as they stand, in menu order

        friend bool operator==(const Data&, const Data&) = default;
    };

    // The item, and the chosen language name for an item that needs one.
    using RunCallback = std::function<void(const Item&, const std::optional<QString>& language)>;

    static constexpr int fixedWidth = 440;
    static constexpr int padding = 14;
    static constexpr int spacing = 6;
    static constexpr int lineSpacing = 6;
    static constexpr qreal cornerRadius = 20;

    QuickActionsPopover(Data data, RunCallback onRun, QWidget* parent = nullptr);

    const Data& data() const { return m_data; }
    void setData(Data data);
    // The chips, one per item in item order: ActionChip or MenuChip.
    std::vector<QWidget*> chips() const { return m_chips; }

    QSize sizeHint() const override;
    // What the popover draws: its rounded rectangle.
    QPainterPath shape() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();
    std::vector<QSize> chipSizes() const;
    void placeChips();

    Data m_data;
    RunCallback m_onRun;
    std::vector<QWidget*> m_chips;
};

} // namespace ondrila
