#include "ui/hud/blurred_image.h"

#include <QGraphicsBlurEffect>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QPainter>

namespace ondrila {

QImage blurredImage(const QImage& image, qreal radius)
{
    // The blur works in device pixels: the image goes through it at a ratio of 1.
    const qreal ratio = image.devicePixelRatio();
    QImage source = image;
    source.setDevicePixelRatio(1);
    QGraphicsScene scene;
    auto* item = scene.addPixmap(QPixmap::fromImage(source));
    auto* blur = new QGraphicsBlurEffect;
    blur->setBlurRadius(radius * ratio);
    blur->setBlurHints(QGraphicsBlurEffect::QualityHint);
    item->setGraphicsEffect(blur);

    QImage result(source.size(), QImage::Format_ARGB32_Premultiplied);
    result.fill(Qt::transparent);
    QPainter painter(&result);
    scene.render(&painter, QRectF(result.rect()), QRectF(source.rect()));
    painter.end();
    result.setDevicePixelRatio(ratio);
    return result;
}

} // namespace ondrila
