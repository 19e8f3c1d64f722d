#pragma once

#include "tests/e2e/desktop_scale.h"
#include "tests/e2e/e2e_desktop.h"

#include <gtest/gtest.h>

#include <iostream>

namespace ondrila::e2e {

// Each test runs on a fresh desktop: a new server, editor and program, signed in.
class EndToEndTest : public testing::Test {
protected:
    void SetUp() override
    {
        // A run whose monitors did not take would look at one screen only.
        const QString amiss = monitorsAmiss();
        ASSERT_TRUE(amiss.isEmpty()) << amiss.toStdString();
        QString why;
        ASSERT_TRUE(desktop.start(why)) << why.toStdString();
    }

    void TearDown() override
    {
        if (HasFailure())
            std::cerr << "The program's log:\n" << desktop.program.log().toStdString() << std::endl;
    }

    // Starts a dictation, speaks the marker tone and stops it.
    void dictate()
    {
        const auto down = desktop.pressDictate();
        ASSERT_TRUE(desktop.waitForPanel(down)) << "no HUD came up";
        ASSERT_TRUE(desktop.waitForShowing(QStringLiteral("Dictating")));
        ASSERT_TRUE(desktop.speak());
        desktop.pressDictate();
    }

    // One more history entry than `before`, of this kind, once the program has recorded it.
    ::testing::AssertionResult recordedOnce(qsizetype before, const QString& kind)
    {
        if (!QTest::qWaitFor([&] { return desktop.history().size() > before; }, EndToEndDesktop::patienceMs))
            return ::testing::AssertionFailure() << "nothing was recorded";
        QTest::qWait(300); // a second entry would come now
        const QList<QJsonObject> history = desktop.history();
        if (history.size() != before + 1)
            return ::testing::AssertionFailure() << history.size() - before << " entries were recorded";
        if (history.front().value(QStringLiteral("kind")).toString() != kind)
            return ::testing::AssertionFailure()
                << "the entry is of kind " << history.front().value(QStringLiteral("kind")).toString().toStdString();
        return ::testing::AssertionSuccess();
    }

    EndToEndDesktop desktop;
};

} // namespace ondrila::e2e
