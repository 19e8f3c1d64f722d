#pragma once

#include "app/settings/settings_view.h"
#include "app/shell/app_environment.h"
#include "tests/ui/support/render.h"

#include <QDir>
#include <QMessageBox>
#include <QPainter>
#include <QTest>

#include <functional>

namespace ondrila::test {

// Saves the Settings sheet on `page` as <name>-light.png and <name>-dark.png in
// build/pictures/settings/, each after `prepare` had its way with a new sheet on screen; a
// question the sheet asks then is drawn over it, darkening it.
inline bool saveSettingsPictures(AppEnvironment& environment, const QString& name, SettingsPage page,
                                 const std::function<void(SettingsView&)>& prepare = {})
{
    const QDir folder(QStringLiteral(ONDRILA_PICTURES_DIR "/settings"));
    folder.mkpath(QStringLiteral("."));
    environment.setSettingsPage(page);
    bool saved = true;
    for (const Appearance appearance : {Appearance::light, Appearance::dark}) {
        SettingsView view(environment);
        render(view, {.appearance = appearance});
        view.show();
        if (!QTest::qWaitForWindowExposed(&view))
            return false;
        if (prepare)
            prepare(view);
        QTest::qWait(300); // switches, fades and bars settle
        QImage picture = render(view, {.appearance = appearance});
        if (auto* question = view.findChild<QMessageBox*>(); question && question->isVisible()) {
            const QImage box = render(*question, {.appearance = appearance});
            const QRect place(QPoint((picture.width() - box.width()) / 2, 80), box.size());
            QPainter painter(&picture);
            painter.fillRect(picture.rect(), QColor(0, 0, 0, 60));
            painter.fillRect(place, question->palette().color(QPalette::Window)); // the window's own background
            painter.setPen(question->palette().color(QPalette::Mid));
            painter.drawRect(place.adjusted(0, 0, -1, -1));
            painter.drawImage(place.topLeft(), box);
        }
        const QString file = folder.filePath(name + (appearance == Appearance::dark ? QStringLiteral("-dark.png")
                                                                                    : QStringLiteral("-light.png")));
        saved = picture.save(file) && saved;
    }
    return saved;
}

} // namespace ondrila::test
