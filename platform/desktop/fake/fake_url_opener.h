#pragma once

#include "platform/desktop/url_opener.h"

#include <QList>

namespace ondrila {

class FakeUrlOpener : public UrlOpener {
public:
    QList<QUrl> opened;
    bool succeeds = true;

    bool open(const QUrl& url) override
    {
        opened.append(url);
        return succeeds;
    }
};

} // namespace ondrila
