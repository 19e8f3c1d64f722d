#pragma once

#include <QString>

#include <QtGlobal>

#include <optional>

namespace ondrila {

// How an application counts text offsets and lengths: AT-SPI asks for characters (code points),
// but some toolkits (Qt 6.4's bridge among them) count UTF-16 code units.
enum class TextUnit { codePoints, utf16 };

// A stretch of text: start and length in the unit of the text it belongs to.
struct TextRange {
    qint64 location = 0;
    qint64 length = 0;

    qint64 end() const { return location + length; }
    bool operator==(const TextRange&) const = default;
};

// One element of another application's accessibility tree, as a value: equal when it names the
// same object of the same application connection.
struct AccessibleElement {
    QString application; // the application's bus name
    QString path;        // the object's path in that application
    TextUnit unit = TextUnit::codePoints;

    bool operator==(const AccessibleElement& other) const
    {
        return application == other.application && path == other.path;
    }
};

// Length of a text in a unit.
qint64 textLength(const QString& text, TextUnit unit);
// The text's first `length` units, all of it when shorter.
QString textPrefix(const QString& text, qint64 length, TextUnit unit);

} // namespace ondrila
