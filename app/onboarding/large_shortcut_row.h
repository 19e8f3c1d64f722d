#pragma once

#include "core/session/fn_gesture_recognizer.h"
#include "core/session/shortcut.h"

#include <QWidget>

#include <vector>

namespace ondrila {

class TextLabel;

// One shortcut on the done step: the action's symbol on a wash of its colour, its name and what
// it does, and the shortcut's keys as chips joined by "+". Read as one element.
class LargeShortcutRow : public QWidget {
    Q_OBJECT

public:
    struct Data {
        FnGestureRecognizer::Chord action = FnGestureRecognizer::Chord::dictate;
        Shortcut shortcut;
    };

    static constexpr int verticalPadding = 12;
    static constexpr int spacing = 16;
    static constexpr int iconSize = 48;
    static constexpr int keySpacing = 6;
    static constexpr int chipHorizontalPadding = 12;
    static constexpr int chipVerticalPadding = 7;
    static constexpr int chipMinimumWidth = 44;
    static constexpr qreal chipRadius = 10;
    static constexpr qreal chipBorderOpacity = 0.28;

    explicit LargeShortcutRow(Data data, QWidget* parent = nullptr);

    const Data& data() const { return m_data; }
    const std::vector<QWidget*>& chips() const { return m_chips; }
    const std::vector<QWidget*>& joiners() const { return m_joiners; }

private:
    Data m_data;
    std::vector<QWidget*> m_chips;
    std::vector<QWidget*> m_joiners;
};

} // namespace ondrila
