#include "ui/account/ondrila_mark.h"

#include "ui/hud/accessibility_hidden.h"

#include <QIcon>
#include <QPainter>

namespace ondrila {

OndrilaMark::OndrilaMark(int size, QWidget* parent)
    : QWidget(parent)
    , m_size(size)
{
    hideFromAccessibility(*this);
    setFixedSize(size, size);
}

void OndrilaMark::paintEvent(QPaintEvent*)
{
    static const QIcon mark(QStringLiteral(":/account/ondrila.svg"));
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(rect(), mark.pixmap(size(), devicePixelRatioF()));
}

} // namespace ondrila
