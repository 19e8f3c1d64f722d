#include "platform/keys/x11/x11_keyboard_layouts.h"

#include <gtest/gtest.h>

// Xlib's macros (None, Bool …) clash with other headers: it comes last.
#include "platform/x11/x11_display.h"

#include <X11/Xatom.h>

namespace ondrila {
namespace {

// Runs on the Xvfb display that the test script starts; writes the layout property the way the
// desktop's keyboard settings do.
class X11KeyboardLayoutsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_display = openX11Display({});
        ASSERT_NE(m_display, nullptr) << "needs an X display";
        m_property = XInternAtom(m_display, "_XKB_RULES_NAMES", False);
        Atom type = None;
        int format = 0;
        unsigned long count = 0, remaining = 0;
        unsigned char* data = nullptr;
        XGetWindowProperty(m_display, DefaultRootWindow(m_display), m_property, 0, 1024, False,
                           XA_STRING, &type, &format, &count, &remaining, &data);
        if (data) {
            m_saved = QByteArray(reinterpret_cast<const char*>(data), qsizetype(count));
            XFree(data);
        }
    }

    void TearDown() override
    {
        if (!m_display)
            return;
        if (m_saved.isEmpty())
            XDeleteProperty(m_display, DefaultRootWindow(m_display), m_property);
        else
            setRulesNames(m_saved);
        XCloseDisplay(m_display);
    }

    void setRulesNames(const QByteArray& names)
    {
        XChangeProperty(m_display, DefaultRootWindow(m_display), m_property, XA_STRING, 8,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(names.constData()),
                        int(names.size()));
        XSync(m_display, False);
    }

    Display* m_display = nullptr;
    Atom m_property = None;
    QByteArray m_saved;
};

TEST_F(X11KeyboardLayoutsTest, ReadsTheLanguagesOfTheEnabledLayouts)
{
    const char names[] = "evdev\0pc105\0de,us,ru\0nodeadkeys,,\0grp:alt_shift_toggle";
    setRulesNames(QByteArray(names, sizeof(names)));
    EXPECT_EQ(X11KeyboardLayouts().languages(), (QStringList{QStringLiteral("de"), QStringLiteral("en")}));
}

TEST_F(X11KeyboardLayoutsTest, NothingToReadGivesNoLanguages)
{
    XDeleteProperty(m_display, DefaultRootWindow(m_display), m_property);
    XSync(m_display, False);
    EXPECT_TRUE(X11KeyboardLayouts().languages().isEmpty());
    EXPECT_TRUE(X11KeyboardLayouts(":9999").languages().isEmpty()) << "a display that is not there";
}

} // namespace
} // namespace ondrila
