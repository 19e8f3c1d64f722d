#pragma once

#include <QWidget>

namespace ondrila {

// The permissions step's stage: how to allow each permission on this desktop, one numbered
// guide step each, on a glass card at most 420 wide.
class AllowGuide : public QWidget {
    Q_OBJECT

public:
    static constexpr int padding = 24;
    static constexpr int spacing = 16;
    static constexpr int maximumWidth = 420;
    static constexpr int stepSpacing = 12;
    static constexpr int stepSymbolSize = 30;
    static constexpr qreal stepCircleOpacity = 0.85;

    explicit AllowGuide(QWidget* parent = nullptr);
};

} // namespace ondrila
