#pragma once

#include <QString>

class QVBoxLayout;
class QWidget;

namespace ondrila {

struct DynamicColor;

// The text column of a step page: its large title with an eyebrow, and under it, 24 apart, what
// the caller adds to the returned layout.
struct StepColumn {
    static constexpr int spacing = 24;
    static constexpr qreal titleSize = 40;

    QWidget* widget;
    QVBoxLayout* layout;

    static StepColumn make(const QString& eyebrow, const DynamicColor& eyebrowTint, const QString& lead, const QString& tail,
                           qreal size = titleSize);
};

} // namespace ondrila
