#include "app/shell/launch_arguments.h"

namespace ondrila {

LaunchArguments LaunchArguments::parse(const QStringList& arguments)
{
    LaunchArguments launch;
    for (const QString& argument : arguments) {
        if (argument == QStringLiteral("--login-item"))
            launch.loginItem = true;
        else if (argument == QStringLiteral("--report-ready"))
            launch.reportReady = true;
        else if (argument.startsWith(u'-'))
            launch.otherOptions = true;
        else
            launch.urls.append(argument);
    }
    return launch;
}

} // namespace ondrila
