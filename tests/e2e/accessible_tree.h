#pragma once

#include "tests/e2e/desktop_scale.h"

#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>
#include <vector>

namespace ondrila::e2e {

// How a process's extents on the bus become device pixels: its scale, about (0, 0) for GTK and
// about the top-left of each monitor (device pixels) for Qt.
struct ProcessUnits {
    qreal scale = 1;
    std::vector<QRect> monitors;
};

// What one process shows on the accessibility bus: its elements on screen, found by name, as a
// screen reader sees them. Each look runs on a thread of its own while the caller's event loop
// goes on. Rectangles are in device pixels of the screen: a scaled Qt or GTK program reports
// logical ones, which its scale takes back to device pixels.
class AccessibleTree {
public:
    explicit AccessibleTree(qint64 pid, qreal scale = desktopScale());

    // How long the process took to answer one question (how many windows it has), asked of each of
    // its applications on the bus: a process whose main thread is held answers only once it is
    // free. Absent without an answer in libatspi's wait.
    std::optional<std::chrono::milliseconds> answerTime() const;
    // How many applications the process has on the bus: a Qt program has one, and one more where
    // GTK's bridge came in with GTK's theme.
    int applicationCount() const;

    // The screen rectangle of the first showing element with exactly this accessible name.
    std::optional<QRect> find(const QString& name) const;
    // The screen rectangles of every showing element with exactly this accessible name.
    QList<QRect> findAll(const QString& name) const;
    // Whether a showing element with exactly this accessible name is selected.
    bool isSelected(const QString& name) const;
    // Whether the first showing element with exactly this accessible name takes input.
    bool isEnabled(const QString& name) const;
    // Whether the first showing element with exactly this accessible name has the keyboard focus.
    bool isFocused(const QString& name) const;
    // The names and texts of the showing elements, in tree order.
    QStringList texts() const;
    // The names of the items of the showing lists, on screen or scrolled off it, in tree order.
    QStringList listItems() const;
    // The name of the showing element that has the keyboard focus; empty for none.
    QString focusedName() const;
    // The caret, and the text, of the first showing focused element that holds text; absent for
    // none.
    std::optional<int> focusedCaret() const;
    std::optional<QString> focusedText() const;
    // That element's place, and its character's at `offset` as the application tells it (Konsole's
    // from the element's own top left).
    std::optional<QRect> focusedFrame() const;
    std::optional<QRect> focusedCharacter(int offset) const;
    // The first showing element with exactly this name's selection, or its caret (one device pixel
    // wide, after the character before it) when nothing is selected.
    std::optional<QRect> textBounds(const QString& name) const;
    // Whether the first showing element with exactly this name lies inside each element that
    // holds it, so no scrolled viewport hides any of it.
    bool isInView(const QString& name) const;

private:
    bool hasStateByName(const QString& name, int state) const;

    qint64 m_pid;
    ProcessUnits m_units;
};

} // namespace ondrila::e2e
