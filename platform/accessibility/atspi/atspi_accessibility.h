#pragma once

#include "platform/accessibility/accessibility_access.h"

#include <QByteArray>

#include <chrono>
#include <memory>

namespace ondrila {

// The accessibility bus through libatspi, and the X server for which application is active.
//
// libatspi is not thread-safe and delivers its events through a GLib main context: the thread
// that makes the first call owns it for the life of the process and must run a GLib-based event
// loop on a context of its own, as a QThread's loop does (the text worker's among them) once
// keepGlibOffTheGuiThread has run before the application object. Each message to an application
// gives up after `messageTimeout`; an application that let one run out is not asked again for
// `quietPeriod`, unless a new snapshot asks for its focused element or it is waited for on purpose
// (`awaitAnswer`): a stopped program costs one time-out per snapshot, not one per question.
class AtspiAccessibility final : public AccessibilityAccess {
public:
    static constexpr std::chrono::milliseconds messageTimeout {300};
    static constexpr std::chrono::milliseconds quietPeriod {1000};
    // Elements looked at in one search for the focused one.
    static constexpr int searchLimit = 400;

    // An empty display name means $DISPLAY.
    explicit AtspiAccessibility(QByteArray displayName = {});
    ~AtspiAccessibility() override;

    std::optional<FocusedApplication> focusedApplication() override;
    std::optional<AccessibleElement> focusedElement(const FocusedApplication& application) override;
    std::optional<ElementRole> role(const AccessibleElement& element) override;
    std::optional<TextRange> selection(const AccessibleElement& element) override;
    std::optional<qint64> characterCount(const AccessibleElement& element) override;
    std::optional<QString> text(const AccessibleElement& element, TextRange range) override;
    std::optional<QString> characterBefore(const AccessibleElement& element, qint64 offset) override;
    std::optional<QRect> bounds(const AccessibleElement& element, TextRange range) override;
    std::optional<QRect> frame(const AccessibleElement& element) override;
    WindowScale extentsScale(const AccessibleElement& element, quint32 window, const std::vector<QRect>& rects) override;
    WriteContext writeContext(const AccessibleElement& element, bool withCharacterBefore,
                              std::optional<qint64> caretGuess) override;
    bool setSelection(const AccessibleElement& element, TextRange range) override;
    WriteAnswer replaceText(const AccessibleElement& element, TextRange range, const QString& text) override;
    bool awaitAnswer(const AccessibleElement& element, std::chrono::milliseconds limit) override;
    void listen(std::function<void(const AccessibilityEvent&)> handler) override;

private:
    struct Private;
    const std::unique_ptr<Private> d;
};

} // namespace ondrila
