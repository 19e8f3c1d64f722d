#pragma once

#include "app/input/focus_snapshot.h"
#include "app/input/insertion.h"

#include <QString>

#include <optional>

class QWidget;

namespace ondrila {

// The program's own windows as a text target: the focused widget when it edits text (a line
// edit, text edit or plain text edit that is not read-only). Ranges count UTF-16 code units.
// Main thread only.
class OwnTextField {
public:
    static inline const QString appName = QStringLiteral("Ondrila");

    // The program's own application id; defaults to the desktop file name.
    explicit OwnTextField(std::optional<QString> bundleID = std::nullopt);

    static qint64 ownPid();
    const QString& bundleID() const { return m_bundleID; }

    // One of the program's windows is the active one.
    bool isFrontmost() const;
    // Rectangles from Qt's input-method queries, in global coordinates. A line edit in a
    // password mode is secure, and nothing of it is read.
    FocusSnapshot snapshot() const;
    // Replaces the range (the current selection when none is given) with the text; with smart
    // spacing, a space goes in front where the character before asks for one.
    std::optional<Insertion> insert(QString text, std::optional<TextRange> range, const QString& original,
                                    bool smartSpacing);
    // Replaces an earlier insertion that is still there as it was put in.
    std::optional<Insertion> replace(const Insertion& insertion, const QString& text);

private:
    static QWidget* target();

    QString m_bundleID;
};

} // namespace ondrila
