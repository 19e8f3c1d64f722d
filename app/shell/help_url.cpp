#include "app/shell/help_url.h"

#include "core/auth/app_config.h"
#include "core/auth/url_text.h"

namespace ondrila {

QUrl helpURL(const AppConfig& config)
{
    return appendingPath(config.webURL, QStringLiteral("help"));
}

} // namespace ondrila
