#pragma once

#include "platform/accessibility/accessibility_access.h"

#include <map>
#include <mutex>

namespace ondrila {

// Applications and text fields in memory. The text worker calls it on its thread while the test
// waits, so the test sets it up before a call and reads it after.
class FakeAccessibilityAccess : public AccessibilityAccess {
public:
    struct Field {
        ElementRole role = ElementRole::other;
        QString text;
        TextRange selection;           // in `unit`
        TextUnit unit = TextUnit::codePoints;
        QRect frame {100, 200, 300, 40};
        std::optional<qreal> extentsScale = 1; // device pixels per unit of its rectangles, as measured now
        QPoint extentsOrigin;                    // the point its units scale about
        // A scale measured before of its window as it is now, kept or measured again as the program
        // keeps scales (KeptScales).
        std::optional<qreal> keptScale;
        std::optional<qreal> lastMeasured; // its application's last measurement, of any window
        std::optional<QRect> window; // its window on the screen, in device pixels
        bool ignoresWrites = false;     // takes a write, changes nothing
        bool refusesWrites = false;     // reports a failed write
        bool answersWritesLate = false; // makes a write (or ignores it) but answers after the time-out
        // Let a question run out earlier: reads nothing and takes no write until it is waited for.
        bool quiet = false;
        bool staysBusy = false;         // never answers when waited for
        int answerWaits = 0;            // waits for an answer of its application
        bool selectionSettable = true;
        bool countReadable = true;
        bool textReadable = true;
        bool caretHasHeight = true;    // an empty range's bounds have a height
        int contentReads = 0;          // reads of its text, selection, count or bounds
    };

    std::optional<FocusedApplication> focused;
    std::map<qint64, QString> focusedFieldOf; // pid → field name
    std::map<QString, Field> fields;          // field name → field
    std::function<void(const AccessibilityEvent&)> handler;

    // Each character is 10 pixels wide and 20 high, from the field's origin.
    static QRect characterBox(const Field& field, TextRange range);
    static AccessibleElement element(const QString& name, TextUnit unit = TextUnit::codePoints);

    std::optional<FocusedApplication> focusedApplication() override;
    std::optional<AccessibleElement> focusedElement(const FocusedApplication& application) override;
    std::optional<ElementRole> role(const AccessibleElement& element) override;
    std::optional<TextRange> selection(const AccessibleElement& element) override;
    std::optional<qint64> characterCount(const AccessibleElement& element) override;
    std::optional<QString> text(const AccessibleElement& element, TextRange range) override;
    std::optional<QRect> bounds(const AccessibleElement& element, TextRange range) override;
    std::optional<QRect> frame(const AccessibleElement& element) override;
    WindowScale extentsScale(const AccessibleElement& element, quint32 window, const std::vector<QRect>& rects) override;
    bool setSelection(const AccessibleElement& element, TextRange range) override;
    WriteAnswer replaceText(const AccessibleElement& element, TextRange range, const QString& text) override;
    bool awaitAnswer(const AccessibleElement& element, std::chrono::milliseconds limit) override;
    void listen(std::function<void(const AccessibilityEvent&)> handler) override;

private:
    Field* find(const AccessibleElement& element);
    // The field, unless it is quiet.
    Field* answering(const AccessibleElement& element);
    std::mutex m_mutex;
};

} // namespace ondrila
