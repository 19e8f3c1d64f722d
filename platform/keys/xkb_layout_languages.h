#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace ondrila {

// The language of an XKB layout name ("de", "gb", "de(nodeadkeys)"), or none for a layout
// without a language of its own.
std::optional<QString> languageOfXkbLayout(const QString& layout);

// The languages of a comma-separated XKB layout list ("us,de"), in order.
QStringList languagesOfXkbLayouts(const QString& layoutList);

} // namespace ondrila
