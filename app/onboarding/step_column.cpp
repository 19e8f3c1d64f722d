#include "app/onboarding/step_column.h"

#include "ui/design/display_title.h"

#include <QVBoxLayout>

namespace ondrila {

StepColumn StepColumn::make(const QString& eyebrow, const DynamicColor& eyebrowTint, const QString& lead, const QString& tail,
                            qreal size)
{
    auto* widget = new QWidget;
    auto* layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    layout->addWidget(
        new DisplayTitle({.lead = lead, .tail = tail, .eyebrow = eyebrow, .eyebrowTint = eyebrowTint, .size = size}));
    return {widget, layout};
}

} // namespace ondrila
