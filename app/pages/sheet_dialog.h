#pragma once

#include <QDialog>

namespace ondrila {

// A window-modal sheet of a fixed size on the surface colour. Escape closes it (reject); Return
// runs its default action.
class SheetDialog : public QDialog {
    Q_OBJECT

public:
    SheetDialog(QSize size, QWidget* parent);

protected:
    // What Return does.
    virtual void defaultAction() = 0;

    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

} // namespace ondrila
