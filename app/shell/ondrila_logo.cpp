#include "app/shell/ondrila_logo.h"

#include "ui/design/ondrila_color.h"

#include <QIcon>
#include <QPainter>

namespace ondrila {

namespace {

const QString& logoResource()
{
    static const QString path = QStringLiteral(":/shell/ondrila_logo.svg");
    return path;
}

} // namespace

OndrilaLogo::OndrilaLogo(int height, QWidget* parent)
    : QWidget(parent)
{
    const QSize natural = QIcon(logoResource()).actualSize(QSize(1000, height));
    m_size = natural.isEmpty() ? QSize(height, height) : natural.scaled(1000, height, Qt::KeepAspectRatio);
    setFixedSize(m_size);
    setAccessibleName(QStringLiteral("Ondrila"));
}

QSize OndrilaLogo::sizeHint() const
{
    return m_size;
}

void OndrilaLogo::paintEvent(QPaintEvent*)
{
    QPixmap pixmap = QIcon(logoResource()).pixmap(m_size, devicePixelRatioF());
    {
        QPainter tint(&pixmap);
        tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
        tint.fillRect(pixmap.rect(), OndrilaColor::primary(palette()));
    }
    QPainter painter(this);
    painter.drawPixmap(rect(), pixmap);
}

} // namespace ondrila
