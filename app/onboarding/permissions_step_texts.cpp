#include "app/onboarding/permissions_step_texts.h"

#include <QCoreApplication>

namespace ondrila {

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("PermissionsStep", text);
}

} // namespace

QString PermissionsStepTexts::eyebrow() { return tr("Permissions"); }
QString PermissionsStepTexts::titleLead() { return tr("Three switches,"); }
QString PermissionsStepTexts::titleTail() { return tr("then you're set."); }
QString PermissionsStepTexts::intro() { return tr("Allow each one. Ondrila only uses them while you're using a shortcut."); }

QString PermissionsStepTexts::microphone() { return tr("Microphone"); }

QString PermissionsStepTexts::microphoneDetail(const QStringList& dictateKeyLabels)
{
    return tr("Hears you from one press of %1 to the next.").arg(dictateKeyLabels.join(QStringLiteral(" + ")));
}

QString PermissionsStepTexts::accessibility() { return tr("Accessibility"); }
QString PermissionsStepTexts::accessibilityDetail() { return tr("Reads your selection and puts text at your cursor, in any app."); }
QString PermissionsStepTexts::inputMonitoring() { return tr("Input Monitoring"); }
QString PermissionsStepTexts::inputMonitoringDetail() { return tr("Notices your shortcuts while you work in other apps."); }

QString PermissionsStepTexts::allow() { return tr("Allow"); }
QString PermissionsStepTexts::allowed() { return tr("Allowed"); }
QString PermissionsStepTexts::recommended() { return tr("Recommended"); }
QString PermissionsStepTexts::continueTitle() { return tr("Continue"); }

QString PermissionsStepTexts::guideTitle() { return tr("How to allow each one"); }
QString PermissionsStepTexts::microphoneGuide() { return tr("This desktop lets Ondrila use the microphone, so its tick shows by itself."); }

QString PermissionsStepTexts::accessibilityGuide()
{
    return tr("Click Allow to turn on your desktop's accessibility support. If its settings open instead, turn it on there.");
}

QString PermissionsStepTexts::inputMonitoringGuide()
{
    return tr("Ondrila sees your shortcuts in an X11 session. On Wayland, log out and pick an X11 session at the login screen.");
}

QString PermissionsStepTexts::guideNote() { return tr("Come back here when you're done. Each tick appears by itself."); }

} // namespace ondrila
