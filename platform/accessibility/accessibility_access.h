#pragma once

#include "platform/accessibility/accessible_element.h"
#include "platform/accessibility/extents_scale.h"

#include <QRect>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

namespace ondrila {

// The application that has the keyboard focus, as the window system names it.
struct FocusedApplication {
    qint64 pid = 0;
    // The desktop application id: the GTK application id of the active window, else the class
    // part of its WM_CLASS.
    std::optional<QString> appId;
    std::optional<QString> name;
    // The window that has the focus (0 where none is known) and the X client that made it (its
    // resource base), which tells programs apart where processes do not, as over `ssh -X`.
    quint32 window = 0;
    std::optional<quint32> client;

    bool operator==(const FocusedApplication&) const = default;
};

enum class ElementRole { other, password, terminal };

// How an application answered a write.
enum class WriteAnswer {
    done,
    refused,    // an error, or not sent at all: nothing was written
    unanswered, // no answer in time: the application may still make the write
};

// A change in some application that may have moved its selection.
struct AccessibilityEvent {
    enum class Kind { focusGained, selectionChanged };
    Kind kind;
    qint64 pid;
};

// What a write needs of its element before it writes. Nothing but the role is read of a
// password field.
struct WriteContext {
    std::optional<ElementRole> role;
    std::optional<TextRange> selection; // the first selection, or the caret as an empty range
    std::optional<qint64> characterCount;
    std::optional<QString> characterBefore; // before the caret, when asked and there is one
};

// What the program reads and writes of other applications through the accessibility bus.
//
// Every call blocks and is made on one thread, the text worker's, for the life of the process.
// Nothing fails: an error, an application that does not answer in time, or a missing value all
// read as absent (false for setting the selection; a write tells which). Rectangles are screen
// coordinates as the application reports them, origin at the top left: device pixels, or logical
// ones for an application at a scale (extentsScale tells).
class AccessibilityAccess {
public:
    virtual ~AccessibilityAccess() = default;

    // Asked of the window system, never of the application, so it does not wait on it.
    virtual std::optional<FocusedApplication> focusedApplication() = 0;
    // The element with keyboard focus in the active window of that application's process; while the
    // application shows none of its windows active (it has not caught up with the window system, or
    // takes a keyboard grab for a loss of focus), the element it last showed focused, as long as
    // that was in the window that has the focus now and has not lost the focus since while its
    // window stayed active.
    virtual std::optional<AccessibleElement> focusedElement(const FocusedApplication& application) = 0;
    // Absent when it cannot be read.
    virtual std::optional<ElementRole> role(const AccessibleElement& element) = 0;

    // The first selection, or the caret as an empty range when nothing is selected.
    virtual std::optional<TextRange> selection(const AccessibleElement& element) = 0;
    virtual std::optional<qint64> characterCount(const AccessibleElement& element) = 0;
    virtual std::optional<QString> text(const AccessibleElement& element, TextRange range) = 0;
    // The character before an offset past the first (a whole one, where a text counts otherwise):
    // the text of the unit before it, unless the implementation knows better.
    virtual std::optional<QString> characterBefore(const AccessibleElement& element, qint64 offset);
    // Bounds of the characters of the range; for an empty range, the caret's place before the
    // character at its location (height 0 when the application reports none), and none at the
    // end of the text, where there is no character. Nothing past the text is asked of the
    // application.
    virtual std::optional<QRect> bounds(const AccessibleElement& element, TextRange range) = 0;
    virtual std::optional<QRect> frame(const AccessibleElement& element) = 0;
    // Device pixels per unit of the rectangles the element's application reports, told by the
    // extents of the element's window on the bus beside the X server's geometry of `window`, the
    // X window that holds the element, and that window's place. Measured again whenever that
    // window has moved or changed size or frame, and once `rects`, the element's rectangles as
    // reported, have gone out of the window at the scale measured before (not again while they
    // stay out).
    virtual WindowScale extentsScale(const AccessibleElement& element, quint32 window, const std::vector<QRect>& rects) = 0;
    // The role, then, unless the element is a password field, its selection, its character count
    // and, with `withCharacterBefore`, the character before the caret when nothing is selected.
    // `caretGuess`, where the caret was last seen, lets an implementation ask for that character
    // with the rest; it asks again when the caret has moved. One question after another here.
    virtual WriteContext writeContext(const AccessibleElement& element, bool withCharacterBefore,
                                      std::optional<qint64> caretGuess);

    // Selects the range (an empty range places the caret).
    virtual bool setSelection(const AccessibleElement& element, TextRange range) = 0;
    // Deletes the range, inserts the text at its start and leaves the caret after the text.
    virtual WriteAnswer replaceText(const AccessibleElement& element, TextRange range, const QString& text) = 0;
    // Waits up to `limit` for the element's application to answer one question, even one that
    // is being left alone for not answering. It answers in order, so whatever was sent to it
    // before has been handled once it does; from then on it is asked as usual.
    virtual bool awaitAnswer(const AccessibleElement& element, std::chrono::milliseconds limit) = 0;

    // Calls the handler, on this same thread, for every focus and selection change of every
    // application from now on. Set once.
    virtual void listen(std::function<void(const AccessibilityEvent&)> handler) = 0;
};

// The character before the caret of that selection, when it is a caret past the first character.
std::optional<QString> characterBeforeCaret(AccessibilityAccess& access, const AccessibleElement& element,
                                            std::optional<TextRange> selection);

} // namespace ondrila
