#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace ondrila {

// The "[Default Applications]" group of a mimeapps.list file, where the desktop looks up which
// entry opens a type ("x-scheme-handler/https=firefox.desktop;").
struct MimeAppsList {
    // The desktop file ids the text names as the type's default, in order.
    static QStringList defaultsFor(const QByteArray& text, const QString& type);
    // The text with the entry as the type's one default and every other line as it was: the type's
    // line replaced where it stands, else added at the end of the group, else a group added at the
    // end of the text.
    static QByteArray withDefault(const QByteArray& text, const QString& type, const QString& id);
};

} // namespace ondrila
