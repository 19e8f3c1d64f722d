#pragma once

#include <QRect>

namespace ondrila {

// What the selection watcher needs of the panel that shows the selection pill.
class SelectionPillPresenter {
public:
    virtual ~SelectionPillPresenter() = default;

    virtual bool isVisible() const = 0;
    // Beside a selection, in logical screen coordinates, without activating the program.
    virtual void show(const QRect& selectionBounds) = 0;
    virtual void hide() = 0;
};

} // namespace ondrila
