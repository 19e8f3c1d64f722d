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
    // The program that Exec starts: its first argument, unquoted; empty without one.
    QString execProgram() const;

    // An Exec value that runs the program with the arguments, which stay as given (field codes
    // such as "%u" among them): the path quoted by the desktop entry rules; empty when the path
    // holds a control character no desktop entry can carry.
    static QString execLine(const QString& program, const QString& arguments);
};

} // namespace ondrila
