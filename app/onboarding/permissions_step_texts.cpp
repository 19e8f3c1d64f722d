#include "app/onboarding/permissions_step_texts.h"

#include <QCoreApplication>

namespace ondrila {

namespace {

QString permissionsTr(const char* text)
{
    return QCoreApplication::translate("PermissionsStep", text);
}

} // namespace

QString PermissionsStepTexts::eyebrow() { return permissionsTr("Permissions"); }
QString PermissionsStepTexts::titleLead() { return permissionsTr("Three switches,"); }
QString PermissionsStepTexts::titleTail() { return permissionsTr("then you're set."); }
QString PermissionsStepTexts::intro() { return permissionsTr("Allow each one. Ondrila only uses them while you're using a shortcut."); }

QString PermissionsStepTexts::microphone() { return permissionsTr("Microphone"); }

QString PermissionsStepTexts::microphoneDetail(const QStringList& dictateKeyLabels)
{
    return permissionsTr("Hears you from one press of %1 to the next.").arg(dictateKeyLabels.join(QStringLiteral(" + ")));
}

QString PermissionsStepTexts::accessibility() { return permissionsTr("Accessibility"); }
QString PermissionsStepTexts::accessibilityDetail() { return permissionsTr("Reads your selection and puts text at your cursor, in any app."); }
QString PermissionsStepTexts::inputMonitoring() { return permissionsTr("Input Monitoring"); }
QString PermissionsStepTexts::inputMonitoringDetail() { return permissionsTr("Notices your shortcuts while you work in other apps."); }

QString PermissionsStepTexts::allow() { return permissionsTr("Allow"); }
QString PermissionsStepTexts::allowed() { return permissionsTr("Allowed"); }
QString PermissionsStepTexts::recommended() { return permissionsTr("Recommended"); }
QString PermissionsStepTexts::continueTitle() { return permissionsTr("Continue"); }

QString PermissionsStepTexts::guideTitle() { return permissionsTr("How to allow each one"); }
QString PermissionsStepTexts::microphoneGuide() { return permissionsTr("This desktop lets Ondrila use the microphone, so its tick shows by itself."); }

QString PermissionsStepTexts::accessibilityGuide()
{
    return permissionsTr("Click Allow to turn on your desktop's accessibility support. If its settings open instead, turn it on there.");
}

QString PermissionsStepTexts::inputMonitoringGuide()
{
    return permissionsTr("Ondrila sees your shortcuts in an X11 session. On Wayland, log out and pick an X11 session at the login screen.");
}

QString PermissionsStepTexts::guideNote() { return permissionsTr("Come back here when you're done. Each tick appears by itself."); }

} // namespace ondrila
