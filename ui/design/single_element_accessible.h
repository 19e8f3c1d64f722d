#pragma once

#include <QAccessibleWidget>

namespace ondrila {

// A widget that assistive technologies read as one element: what it holds inside is no element
// of its own, neither as a child nor at a point.
class SingleElementAccessible : public QAccessibleWidget {
public:
    SingleElementAccessible(QWidget* widget, QAccessible::Role role, const QString& name = QString());

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
};

} // namespace ondrila
