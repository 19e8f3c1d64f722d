#pragma once

#include "platform/desktop/url_scheme_handler.h"

#include <QStringList>

namespace ondrila {

class FakeUrlSchemeHandler : public UrlSchemeHandler {
public:
    QStringList claimed; // the schemes claimed, in order
    Outcome outcome;

    Outcome claim(const QString& scheme) override
    {
        claimed.append(scheme);
        return outcome;
    }
};

} // namespace ondrila
