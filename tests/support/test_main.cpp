#include "app/shell/gtk_theme_only.h"
#include "platform/accessibility/atspi/glib_off_gui_thread.h"
#include "tests/support/gtk_theme.h"
#include "tests/support/sound_server.h"

#include <QApplication>
#include <QLoggingCategory>

#include <gtest/gtest.h>

#include <cstdio>

// Every test runs inside a Qt application so that coroutines, timers and widgets have an event
// loop, its threads' loops made and GTK kept to its theme as the program does. Views draw on the
// offscreen platform unless a test run chose a display of its own.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QLoggingCategory::setFilterRules(QStringLiteral("com.ondrila.app.*.debug=false"));
    ondrila::keepGlibOffTheGuiThread();
    ondrila::keepGtkToTheTheme();
    QApplication app(argc, argv);
    if (ondrila::test::expectsGtkTheme(QProcessEnvironment::systemEnvironment())
        && !ondrila::test::loadsGtk(QCoreApplication::applicationPid())) {
        std::fputs("A themed run without GTK's theme: install qt6-gtk-platformtheme (scripts/install-deps)\n", stderr);
        return 1;
    }
    if (!ondrila::test::useTheRunsSoundServer()) {
        std::fputs("A run on PipeWire without its server: scripts/test starts it (ONDRILA_TEST_PIPEWIRE_SERVER)\n", stderr);
        return 1;
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
