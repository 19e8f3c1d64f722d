#pragma once

#include <QUrl>

namespace ondrila {

struct AppConfig;

// The help page of the product web site: the web address with the path "/help".
QUrl helpURL(const AppConfig& config);

} // namespace ondrila
