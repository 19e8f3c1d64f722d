#include "ui/design/kept_picture.h"

#include <QPainter>
#include <QPixmapCache>

#include <cmath>

namespace ondrila {

void paintKept(QPainter& painter, const QString& key, const QRectF& reach, const std::function<void(QPainter&)>& paint)
{
    const QTransform& device = painter.deviceTransform();
    if (reach.isEmpty() || device.type() > QTransform::TxTranslate || painter.opacity() < 1
        || painter.compositionMode() != QPainter::CompositionMode_SourceOver) {
        paint(painter);
        return;
    }
    // The picture is drawn for the reach's place within a pixel and lands on whole pixels, so it
    // rasterises exactly as drawing in place would.
    const QRectF onDevice = device.mapRect(reach);
    const QPoint origin(int(std::floor(onDevice.left())), int(std::floor(onDevice.top())));
    const QPointF within = onDevice.topLeft() - QPointF(origin);
    const QString fullKey = QStringLiteral("ondrila-kept:%1:%2,%3:%4x%5")
                                .arg(key)
                                .arg(within.x())
                                .arg(within.y())
                                .arg(reach.width())
                                .arg(reach.height());
    QPixmap pixmap;
    if (!QPixmapCache::find(fullKey, &pixmap)) {
        QImage image(int(std::ceil(within.x() + reach.width())), int(std::ceil(within.y() + reach.height())),
                     QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter picture(&image);
        picture.translate(within - reach.topLeft());
        paint(picture);
        picture.end();
        pixmap = QPixmap::fromImage(std::move(image));
        QPixmapCache::insert(fullKey, pixmap);
    }
    // Back through the painter's translation, onto the whole pixels the picture was drawn for.
    painter.drawPixmap(QPointF(origin) - QPointF(device.dx(), device.dy()), pixmap);
}

} // namespace ondrila
