#pragma once

#include <QComboBox>
#include <QVariant>

#include <functional>
#include <vector>

namespace ondrila {

// The pop-up menu of a settings row: shows the chosen item's title, lists every item with
// dividers where asked, and is as wide as its longest item. Titles are plain text. Only the
// user's choices are reported; setItems() reports nothing.
class PopUpPicker : public QComboBox {
    Q_OBJECT

public:
    struct Item {
        QString title;
        QVariant tag; // handed to onChoose
        bool dividerAfter = false;
    };

    // `label` is its accessible name, shown nowhere.
    PopUpPicker(const QString& label, std::function<void(const QVariant& tag)> onChoose, QWidget* parent = nullptr);

    // Replaces the items and shows `selected` (an index into `items`).
    void setItems(const std::vector<Item>& items, int selected);
    // Shows the item at this index of the last setItems().
    void setSelected(int selected);

    // The titles listed, dividers left out.
    QStringList titles() const;
    QString selectedTitle() const { return currentText(); }

private:
    std::function<void(const QVariant&)> m_onChoose;
    std::vector<int> m_rows; // the menu row of each item
};

} // namespace ondrila
