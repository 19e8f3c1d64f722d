#pragma once

#include "ui/design/action_theme.h"

#include <QWidget>

#include <vector>

class QHBoxLayout;

namespace ondrila {

class KeyCap;

// A shortcut as regular key caps in a row, joined by "+" in the tertiary style ("Right Ctrl" +
// "Space"). Every cap takes the theme and the active flag.
class KeyCombo : public QWidget {
    Q_OBJECT

public:
    struct Data {
        std::vector<QString> keys; // key labels, shown as they stand
        ActionTheme theme = ActionTheme::dictate;
        bool isActive = false;
    };

    static constexpr int spacing = 4;

    explicit KeyCombo(Data data, QWidget* parent = nullptr);

    const Data& data() const { return m_data; }
    // Caps keep their place, and their spring, while the keys stay the same.
    void setData(Data data);

    const std::vector<KeyCap*>& caps() const { return m_caps; }
    const std::vector<QWidget*>& joiners() const { return m_joiners; }

private:
    void rebuild();

    Data m_data;
    QHBoxLayout* m_row;
    std::vector<KeyCap*> m_caps;
    std::vector<QWidget*> m_joiners;
};

} // namespace ondrila
