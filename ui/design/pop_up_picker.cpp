#include "ui/design/pop_up_picker.h"

namespace ondrila {

PopUpPicker::PopUpPicker(const QString& label, std::function<void(const QVariant&)> onChoose, QWidget* parent)
    : QComboBox(parent)
    , m_onChoose(std::move(onChoose))
{
    setAccessibleName(label);
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QComboBox::activated, this, [this](int row) {
        if (m_onChoose)
            m_onChoose(itemData(row));
    });
}

void PopUpPicker::setItems(const std::vector<Item>& items, int selected)
{
    const QSignalBlocker quiet(this);
    clear();
    m_rows.clear();
    for (const Item& item : items) {
        m_rows.push_back(count());
        addItem(item.title, item.tag);
        if (item.dividerAfter)
            insertSeparator(count());
    }
    setSelected(selected);
}

void PopUpPicker::setSelected(int selected)
{
    const QSignalBlocker quiet(this);
    setCurrentIndex(selected >= 0 && std::size_t(selected) < m_rows.size() ? m_rows[std::size_t(selected)] : -1);
}

QStringList PopUpPicker::titles() const
{
    QStringList list;
    for (const int row : m_rows)
        list << itemText(row);
    return list;
}

} // namespace ondrila
