#include "app/pages/sheet_dialog.h"

#include "ui/design/ondrila_color.h"

#include <QKeyEvent>
#include <QPainter>

namespace ondrila {

SheetDialog::SheetDialog(QSize size, QWidget* parent)
    : QDialog(parent)
{
    setWindowModality(Qt::WindowModal);
    setFixedSize(size);
}

void SheetDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            defaultAction();
            return;
        }
    }
    QDialog::keyPressEvent(event);
}

void SheetDialog::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), OndrilaColor::surface.resolved(*this));
}

} // namespace ondrila
