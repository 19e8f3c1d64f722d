#include "platform/desktop/qt/desktop_url_opener.h"

#include <QDesktopServices>

namespace ondrila {

bool DesktopUrlOpener::open(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != u"https" && scheme != u"http"))
        return false;
    return QDesktopServices::openUrl(url);
}

} // namespace ondrila
