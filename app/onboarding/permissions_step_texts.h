#pragma once

#include <QString>
#include <QStringList>

namespace ondrila {

// The permissions step's words.
struct PermissionsStepTexts {
    static QString eyebrow(); // "Permissions"
    static QString titleLead(); // "Three switches,"
    static QString titleTail(); // "then you're set."
    static QString intro(); // "Allow each one. Ondrila only uses them while you're using a shortcut."

    static QString microphone(); // "Microphone"
    // "Hears you from one press of " + the Dictate shortcut's labels joined by " + " + " to the next."
    static QString microphoneDetail(const QStringList& dictateKeyLabels);
    static QString accessibility(); // "Accessibility"
    static QString accessibilityDetail(); // "Reads your selection and puts text at your cursor, in any app."
    static QString inputMonitoring(); // "Input Monitoring"
    static QString inputMonitoringDetail(); // "Notices your shortcuts while you work in other apps."

    static QString allow(); // "Allow"
    static QString allowed(); // "Allowed"
    static QString recommended(); // "Recommended"
    static QString continueTitle(); // "Continue"

    static QString guideTitle(); // "How to allow each one"
    static QString microphoneGuide(); // "This desktop lets Ondrila use the microphone, so its tick shows by itself."
    // "Click Allow to turn on your desktop's accessibility support. If its settings open instead, turn it on there."
    static QString accessibilityGuide();
    // "Ondrila sees your shortcuts in an X11 session. On Wayland, log out and pick an X11 session at the login screen."
    static QString inputMonitoringGuide();
    static QString guideNote(); // "Come back here when you're done. Each tick appears by itself."
};

} // namespace ondrila
