#pragma once

#include <QHash>
#include <QString>

namespace ondrila {

// The keys of a desktop entry file's "[Desktop Entry]" group, values unescaped.
struct DesktopEntry {
    QHash<QString, QString> keys;

    static DesktopEntry parse(const QByteArray& text);

    // Name in the locale ("de_AT" tries Name[de_AT], Name[de], then Name).
    QString localizedName(const QString& locale) const;
    bool isHidden() const;
};

} // namespace ondrila
