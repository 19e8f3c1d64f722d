#pragma once

#include "ui/design/preview_support.h"

#include "tests/ui/support/render.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTest>

#include <functional>
#include <memory>
#include <vector>

namespace ondrila::test {

inline QString variantName(OndrilaPreviewVariant variant)
{
    switch (variant) {
    case OndrilaPreviewVariant::light:
        return QStringLiteral("light");
    case OndrilaPreviewVariant::dark:
        return QStringLiteral("dark");
    case OndrilaPreviewVariant::reduceTransparency:
        return QStringLiteral("reduce-transparency");
    }
    return {};
}

struct Picture {
    QString component; // the file name's first part, "button-primary"
    std::function<QWidget*()> make; // a fresh component for each variant
    std::function<void(QWidget&)> prepare = {}; // runs on screen: press, hover or focus it
    int padding = 20;
};

// Renders the component in each preview variant on the preview backdrop into
// build/pictures/<component>-<variant>.png and returns the files written.
inline std::vector<QString> writePictures(const Picture& picture)
{
    const QDir folder(QStringLiteral(ONDRILA_PICTURES_DIR));
    folder.mkpath(QStringLiteral("."));
    std::vector<QString> written;
    for (OndrilaPreviewVariant variant :
         {OndrilaPreviewVariant::light, OndrilaPreviewVariant::dark, OndrilaPreviewVariant::reduceTransparency}) {
        QWidget* content = picture.make();
        const std::unique_ptr<OndrilaPreviewBackdrop> backdrop(previewVariant(content, variant, picture.padding));
        RenderOptions options;
        options.appearance = variant == OndrilaPreviewVariant::dark ? Appearance::dark : Appearance::light;
        options.reduceTransparency = variant == OndrilaPreviewVariant::reduceTransparency;
        // The program's style and palette before it shows, not drawn: drawing a hidden window lays it
        // out as if shown with updates off, and the widgets a component builds then never draw.
        applyRenderOptions(*backdrop, options);
        backdrop->show();
        QApplication::setActiveWindow(backdrop.get());
        if (!QTest::qWaitForWindowExposed(backdrop.get()))
            continue;
        if (picture.prepare)
            picture.prepare(*content);
        const QString path = folder.filePath(picture.component + QLatin1Char('-') + variantName(variant)
                                             + QStringLiteral(".png"));
        QDir().mkpath(QFileInfo(path).absolutePath()); // a component may name a subfolder
        if (render(*backdrop, options).save(path))
            written.push_back(path);
    }
    return written;
}

} // namespace ondrila::test
