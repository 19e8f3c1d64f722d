#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <optional>

namespace ondrila::e2e {

// The test desktop's window manager drawing frames of another size around every window until
// this goes, then as it was. scripts/test starts openbox with a configuration of its own
// (ONDRILA_TEST_WM_CONFIG), which this points at a theme made for the frame.
class WindowManagerFrame {
public:
    struct Frame {
        int side = 0;         // device pixels on the left, the right and below
        int titlePadding = 0; // above and below the title bar's text: a taller title bar
    };

    // ONDRILA_TEST_WM_FRAME of the tests' environment, "<side>" or "<side>,<title padding>";
    // none where it is unset.
    static std::optional<Frame> fromEnvironment();

    WindowManagerFrame() = default;
    ~WindowManagerFrame();
    WindowManagerFrame(const WindowManagerFrame&) = delete;
    WindowManagerFrame& operator=(const WindowManagerFrame&) = delete;

    // Once the window manager has taken the frame up; otherwise false with the reason in `why`.
    bool apply(Frame frame, QString& why);

private:
    // Writes the configuration and waits until the window manager shows that theme.
    static bool configure(const QString& path, const QByteArray& configuration, const QString& theme);

    QTemporaryDir m_theme;
    QString m_configPath;
    std::optional<QByteArray> m_configBefore;
    QString m_themeBefore;
};

} // namespace ondrila::e2e
