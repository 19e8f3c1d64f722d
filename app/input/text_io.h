#pragma once

#include "app/input/focus_snapshot.h"
#include "app/input/insertion.h"
#include "core/async/sleep.h"
#include "core/async/serial_worker.h"
#include "platform/accessibility/accessibility_access.h"

#include <QObject>
#include <QSet>

#include <chrono>
#include <optional>
#include <utility>

namespace ondrila {

class KeySynthesizer;
class OwnTextField;
class Pasteboard;
class ScreenGeometry;

// How far a snapshot reads: all of it, or, for the selection pill, nothing past a caret. An
// editor may build its whole text to answer for a character or a place in it (KTextEditor does),
// which a large document pays for at every pause of the typing.
enum class SnapshotReach { whole, selectionOnly };

// Reads and writes text in other applications: the focus snapshot, insertion at the cursor or
// in place of the selection (through accessibility, else by pasting), and undo of the last
// insertion. Every accessibility call runs on its worker thread ("com.ondrila.app.text-io", OS
// name "ondrila-textio"), which owns the accessibility connection; the operations themselves,
// the clipboard and the synthetic keys stay on the main thread, which never waits on another
// application. One per process, for the life of the accessibility access it is given.
class TextIO : public QObject {
    Q_OBJECT

public:
    TextIO(AccessibilityAccess& access, Pasteboard& pasteboard, KeySynthesizer& keys, OwnTextField& ownTextField,
           const ScreenGeometry& screens, SleepFunction sleep = sleepFor, QObject* parent = nullptr);
    ~TextIO() override;

    // Absent when no application has focus or its process cannot be named.
    QCoro::Task<std::optional<FocusSnapshot>> snapshot();
    // What the selection pill needs: the same but the caret's place, and with nothing selected
    // nothing past the selection (no text, no place, not the element's frame).
    QCoro::Task<std::optional<FocusSnapshot>> selectionSnapshot();
    // The application that has focus now.
    QCoro::Task<std::optional<FocusedApplication>> focusedApplication();
    // Dictated text at the target's cursor, with a space in front where the character before
    // asks for one.
    QCoro::Task<InsertOutcome> insert(QString text, FocusSnapshot target);
    // The text in place of the range (the current selection when none is given); `original` is
    // what it replaces, for undo.
    QCoro::Task<InsertOutcome> write(QString text, FocusSnapshot target, std::optional<TextRange> range,
                                     QString original);
    // Puts `restoring` back in place of the insertion; the new insertion can be undone in turn.
    // Absent when the insertion can no longer be undone (the user edited it or moved on).
    QCoro::Task<std::optional<Insertion>> undo(Insertion insertion, QString restoring);

    // Applications learned during this run to ignore accessibility writes.
    const QSet<QString>& pasteOnly() const { return m_pasteOnly; }

Q_SIGNALS:
    // Focus and selection changes of every application, for the selection watcher.
    void accessibilityEvent(ondrila::AccessibilityEvent event);

private:
    QCoro::Task<std::optional<FocusSnapshot>> read(SnapshotReach reach);
    // An insertion's spacing is `spaced`; a write replaces the range or the selection as it is.
    QCoro::Task<InsertOutcome> writeTo(QString text, FocusSnapshot target, std::optional<TextRange> range,
                                       QString original, bool spaced);
    // Whether one of the program's own windows has the focus.
    QCoro::Task<bool> ownWindowFocused();

    AccessibilityAccess& m_access;
    Pasteboard& m_pasteboard;
    KeySynthesizer& m_keys;
    OwnTextField& m_own;
    const ScreenGeometry& m_screens;
    const SleepFunction m_sleep;
    QSet<QString> m_pasteOnly;
    // The last scale taken for a process its window did not measure: the worker's.
    std::optional<std::pair<qint64, ScaleChoice>> m_unmeasuredLogged;
    // Last: its thread ends before anything its jobs use goes away.
    SerialWorker m_worker;
};

} // namespace ondrila

Q_DECLARE_METATYPE(ondrila::AccessibilityEvent)
