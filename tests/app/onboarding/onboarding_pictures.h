#pragma once

#include "tests/ui/support/render.h"

#include <QDir>
#include <QTest>

#include <array>

namespace ondrila::test {

inline const QSize onboardingPictureSize(1120, 760);
inline constexpr std::array onboardingAppearances {Appearance::light, Appearance::dark};

// Shows the widget in the appearance, lets it settle, and saves it as
// build/pictures/onboarding/<name>-<appearance>.png.
inline bool saveOnboardingPicture(QWidget& widget, const QString& name, Appearance appearance)
{
    const QDir folder(QStringLiteral(ONDRILA_PICTURES_DIR "/onboarding"));
    folder.mkpath(QStringLiteral("."));
    render(widget, {.appearance = appearance, .size = onboardingPictureSize});
    widget.show();
    if (!QTest::qWaitForWindowExposed(&widget))
        return false;
    QTest::qWait(450); // fades and springs end
    const QString file = name + (appearance == Appearance::dark ? QStringLiteral("-dark.png") : QStringLiteral("-light.png"));
    return render(widget, {.appearance = appearance, .size = onboardingPictureSize}).save(folder.filePath(file));
}

} // namespace ondrila::test
