#include "app/input/text_io.h"

#include "app/input/application_lists.h"
#include "app/input/insertion_rules.h"
#include "app/input/own_text_field.h"
#include "app/input/pasteboard.h"
#include "core/logging/log_categories.h"
#include "core/session/smart_spacing.h"
#include "platform/accessibility/extents_scale.h"
#include "platform/keys/key_synthesizer.h"
#include "platform/windows/screen_geometry.h"

#include <array>
#include <vector>


namespace ondrila {
namespace {

// Worker thread: everything below asks the accessibility bus.

std::optional<QRect> caretOf(AccessibilityAccess& access, const AccessibleElement& element, qint64 end)
{
    if (const auto empty = access.bounds(element, TextRange {end, 0}); empty && empty->height() > 0)
        return QRect(empty->x(), empty->y(), std::max(empty->width(), 1), empty->height());
    if (end < 1)
        return std::nullopt;
    const auto previous = access.bounds(element, TextRange {end - 1, 1});
    if (!previous)
        return std::nullopt;
    return QRect(previous->x() + previous->width(), previous->y(), 1, previous->height());
}

// The element's rectangles in the program's own coordinates, at the scale its window tells.
ScaleChoice toLogical(AccessibilityAccess& access, FocusSnapshot& snapshot, const MonitorLayout& layout)
{
    const std::array rects {&snapshot.selectionBounds, &snapshot.caretBounds, &snapshot.elementFrame};
    std::vector<QRect> reported;
    for (const std::optional<QRect>* rect : rects) {
        if (*rect)
            reported.push_back(**rect);
    }
    const ScaleChoice choice = ExtentsScale::choose(access.extentsScale(*snapshot.element, snapshot.window, reported),
                                                    reported, layout.ratio);
    for (std::optional<QRect>* rect : rects) {
        if (*rect)
            **rect = ExtentsScale::toLogical(**rect, choice.scale, layout);
    }
    return choice;
}

// Says which scale was taken for an application its window did not measure, once until the
// application or the choice changes.
void logUnmeasured(qint64 pid, const ScaleChoice& choice, std::optional<std::pair<qint64, ScaleChoice>>& logged)
{
    if (choice.basis == ScaleChoice::Basis::measured || logged == std::pair(pid, choice))
        return;
    logged = std::pair(pid, choice);
    if (choice.basis == ScaleChoice::Basis::lastMeasured)
        qCInfo(lcSession, "The scale of process %lld could not be measured: kept the %g its windows measured last", pid,
               choice.scale.scale);
    else if (choice.basis == ScaleChoice::Basis::fitsWindow)
        qCInfo(lcSession, "The scale of process %lld could not be measured: took %g, at which its text lies in its window",
               pid, choice.scale.scale);
    else
        qCInfo(lcSession, "The scale of process %lld could not be measured nor fitted to its window: took the program's %g",
               pid, choice.scale.scale);
}

// Rectangles as the application reports them.
std::optional<FocusSnapshot> readAsReported(AccessibilityAccess& access, SnapshotReach reach)
{
    const std::optional<FocusedApplication> application = access.focusedApplication();
    if (!application)
        return std::nullopt;
    FocusSnapshot snapshot;
    snapshot.pid = application->pid;
    snapshot.window = application->window;
    snapshot.client = application->client;
    snapshot.bundleID = application->appId;
    snapshot.appName = application->name;
    snapshot.isTerminal = ApplicationLists::isTerminal(application->appId);
    snapshot.element = access.focusedElement(*application);
    if (!snapshot.element)
        return snapshot;
    const AccessibleElement& element = *snapshot.element;
    const std::optional<ElementRole> role = access.role(element);
    snapshot.isTerminal = snapshot.isTerminal || role == ElementRole::terminal;
    // Nothing of a password field's text is read.
    if (role == ElementRole::password) {
        snapshot.isSecure = true;
        snapshot.elementFrame = access.frame(element);
        return snapshot;
    }
    const std::optional<TextRange> range = access.selection(element);
    snapshot.selectedRange = range;
    if (reach == SnapshotReach::selectionOnly && (!range || range->length == 0))
        return snapshot;
    snapshot.elementFrame = access.frame(element);
    if (!range)
        return snapshot;
    snapshot.selectedText = range->length > 0 ? access.text(element, *range) : std::optional(QString());
    snapshot.characterBefore = characterBeforeCaret(access, element, range);
    if (range->length > 0)
        snapshot.selectionBounds = access.bounds(element, *range);
    if (reach == SnapshotReach::whole)
        snapshot.caretBounds = caretOf(access, element, range->end());
    return snapshot;
}

// Rectangles in the program's own coordinates, over the monitors as the program lays them out.
std::optional<FocusSnapshot> readSnapshot(AccessibilityAccess& access, SnapshotReach reach, const MonitorLayout& layout,
                                         std::optional<std::pair<qint64, ScaleChoice>>& unmeasuredLogged)
{
    std::optional<FocusSnapshot> snapshot = readAsReported(access, reach);
    // The pill needs the selection's place alone.
    const bool placed = snapshot && (reach == SnapshotReach::whole || snapshot->selectionBounds);
    if (placed && snapshot->element)
        logUnmeasured(snapshot->pid, toLogical(access, *snapshot, layout), unmeasuredLogged);
    return snapshot;
}

// The target as it is now: which application has focus, and what the write needs of the element
// (nothing of its text if it has become a password field).
struct TargetCheck {
    std::optional<FocusedApplication> focused;
    WriteContext element;

    bool secure() const { return element.role == ElementRole::password; }
};

TargetCheck checkTarget(AccessibilityAccess& access, const FocusSnapshot& target, bool spaced)
{
    TargetCheck check;
    check.focused = access.focusedApplication();
    if (target.element) {
        const std::optional<TextRange> seen = target.selectedRange;
        const std::optional<qint64> caret = seen && seen->length == 0 ? std::optional(seen->location) : std::nullopt;
        check.element = access.writeContext(*target.element, spaced, caret);
    }
    return check;
}

struct AccessibilityWrite {
    std::optional<Insertion> insertion;
    bool ignored = false; // the character count proved the write ignored
};

// Writes in place of the range, or of the selection (`selection`, when it was just read).
AccessibilityWrite writeByAccessibility(AccessibilityAccess& access, const QString& text, const FocusSnapshot& target,
                                        std::optional<TextRange> range, std::optional<TextRange> selection,
                                        std::optional<qint64> countBefore, const QString& original)
{
    const AccessibleElement& element = *target.element;
    if (range && !access.setSelection(element, *range))
        return {};
    const std::optional<TextRange> before = range || !selection ? access.selection(element) : selection;
    if (!before)
        return {};
    const WriteAnswer answer = access.replaceText(element, *before, text);
    if (answer == WriteAnswer::refused)
        return {};
    AccessibilityWriteEvidence evidence;
    evidence.before = before;
    evidence.countBefore = countBefore;
    evidence.length = textLength(text, element.unit);
    // The target handles what it is sent in order: its next answer comes after the write.
    evidence.settled = answer == WriteAnswer::done || access.awaitAnswer(element, InsertionRules::busyTargetWait);
    if (evidence.settled)
        evidence.readBackMatches = access.text(element, TextRange {before->location, evidence.length}) == text;
    // The text read back settles it; otherwise the caret and the count tell.
    if (evidence.settled && !evidence.readBackMatches) {
        evidence.after = access.selection(element);
        evidence.countAfter = access.characterCount(element);
    }
    const AccessibilityWriteVerdict verdict = InsertionRules::judge(evidence);
    if (!verdict.accepted)
        return {std::nullopt, true};
    return {Insertion {target.pid, target.bundleID, element, InsertMethod::accessibility, verdict.range, text, original,
                       target.isTerminal},
            false};
}

// Selects the range to paste over, when given; gives where the pasted text will start. A target
// too busy to tell is taken to paste where the range, or the caret seen at the key-down, is: an
// undo reads the text there before it touches it.
std::optional<qint64> selectForPaste(AccessibilityAccess& access, const FocusSnapshot& target,
                                     std::optional<TextRange> range)
{
    const AccessibleElement& element = *target.element;
    if (range)
        access.setSelection(element, *range);
    if (const std::optional<TextRange> selection = access.selection(element))
        return selection->location;
    const std::optional<TextRange> seen = range ? range : target.selectedRange;
    return seen ? std::optional(seen->location) : std::nullopt;
}

// What a write to another application asks of the bus, in one trip to the worker: the target
// check, the character before the caret (for a dictation's spacing), the accessibility write
// when the route allows it, and the selection to paste over when it does not take.
struct WriteAttempt {
    bool refused = false; // the element is a password field now
    QString text;         // as written, spacing included
    WriteRoute route = WriteRoute::paste;
    AccessibilityWrite written;        // the accessibility route's outcome
    std::optional<qint64> pasteStart; // where a paste will start
};

WriteAttempt attemptWrite(AccessibilityAccess& access, QString text, const FocusSnapshot& target,
                          std::optional<TextRange> range, const QString& original, bool spaced,
                          const QSet<QString>& pasteOnly)
{
    WriteAttempt attempt;
    const TargetCheck check = checkTarget(access, target, spaced);
    if (check.secure()) {
        attempt.refused = true;
        return attempt;
    }
    attempt.route = InsertionRules::route(target, OwnTextField::ownPid(), check.focused, pasteOnly);
    std::optional<TextRange> selection;
    if (spaced && target.element) {
        selection = check.element.selection;
        // With the selection unreadable, the caret is taken where it was seen.
        const std::optional<QString> read = selection
                                                ? check.element.characterBefore
                                                : characterBeforeCaret(access, *target.element, target.selectedRange);
        // What the key-down saw stands in only for text that goes into that target.
        const bool intoTarget = attempt.route == WriteRoute::accessibility || attempt.route == WriteRoute::paste;
        const std::optional<QString> before = intoTarget ? InsertionRules::characterBefore(selection, read, target) : read;
        if (before && !before->isEmpty())
            text = SmartSpacing::apply(text, before);
    }
    attempt.text = text;
    if (attempt.route == WriteRoute::accessibility)
        attempt.written = writeByAccessibility(access, text, target, range, selection, check.element.characterCount,
                                               original);
    const bool pastes = attempt.route == WriteRoute::paste
                        || (attempt.route == WriteRoute::accessibility && !attempt.written.insertion);
    if (pastes && target.element)
        attempt.pasteStart = selectForPaste(access, target, range);
    return attempt;
}

enum class UndoStep { gone, edited, replaced, selected, blind };

// The first steps of an undo that need the bus: whether the insertion is still there as it was
// put in, then its replacement (accessibility) or its selection (paste).
UndoStep prepareUndo(AccessibilityAccess& access, const Insertion& insertion, const QString& restoring)
{
    const auto application = access.focusedApplication();
    if (!application || application->pid != insertion.pid)
        return UndoStep::gone;
    if (!insertion.element || !insertion.range)
        return UndoStep::blind;
    const AccessibleElement& element = *insertion.element;
    // A target still busy from the insertion is waited for, once.
    std::optional<ElementRole> role = access.role(element);
    if (!role && access.awaitAnswer(element, InsertionRules::busyTargetWait))
        role = access.role(element);
    if (role == ElementRole::password)
        return UndoStep::gone;
    const std::optional<QString> present = access.text(element, *insertion.range);
    if (!present)
        return UndoStep::blind;
    if (*present != insertion.inserted)
        return UndoStep::edited;
    // A replacement that went unanswered is made when the target gets to it.
    if (insertion.method == InsertMethod::accessibility
        && access.replaceText(element, *insertion.range, restoring) != WriteAnswer::refused)
        return UndoStep::replaced;
    return access.setSelection(element, *insertion.range) ? UndoStep::selected : UndoStep::blind;
}

} // namespace

TextIO::TextIO(AccessibilityAccess& access, Pasteboard& pasteboard, KeySynthesizer& keys, OwnTextField& ownTextField,
               const ScreenGeometry& screens, SleepFunction sleep, QObject* parent)
    : QObject(parent)
    , m_access(access)
    , m_pasteboard(pasteboard)
    , m_keys(keys)
    , m_own(ownTextField)
    , m_screens(screens)
    , m_sleep(std::move(sleep))
    , m_worker(QStringLiteral("com.ondrila.app.text-io"), QByteArrayLiteral("ondrila-textio"))
{
    qRegisterMetaType<AccessibilityEvent>();
    // The handler runs on the worker; the event reaches the main thread through the queue.
    auto listen = [this] {
        m_access.listen([this](const AccessibilityEvent& event) {
            QMetaObject::invokeMethod(this, [this, event] { Q_EMIT accessibilityEvent(event); }, Qt::QueuedConnection);
        });
    };
    QCoro::Task<> started = m_worker.run(std::move(listen));
    Q_UNUSED(started); // runs on; nothing waits for it
}

TextIO::~TextIO() = default;

QCoro::Task<bool> TextIO::ownWindowFocused()
{
    if (!m_own.isFrontmost())
        co_return false;
    // Qt learns that another program took the focus up to 0.4 s late: while it still calls one of
    // our windows active, the window system decides.
    auto job = [this] { return m_access.focusedApplication(); };
    const std::optional<FocusedApplication> focused = co_await m_worker.run(std::move(job));
    co_return !focused || focused->pid == OwnTextField::ownPid();
}

QCoro::Task<std::optional<FocusSnapshot>> TextIO::snapshot()
{
    return read(SnapshotReach::whole);
}

QCoro::Task<std::optional<FocusSnapshot>> TextIO::selectionSnapshot()
{
    return read(SnapshotReach::selectionOnly);
}

QCoro::Task<std::optional<FocusSnapshot>> TextIO::read(SnapshotReach reach)
{
    const bool own = co_await ownWindowFocused();
    if (own)
        co_return m_own.snapshot();
    auto job = [this, reach, layout = m_screens.layout()] {
        return readSnapshot(m_access, reach, layout, m_unmeasuredLogged);
    };
    co_return co_await m_worker.run(std::move(job));
}

QCoro::Task<std::optional<FocusedApplication>> TextIO::focusedApplication()
{
    const bool own = co_await ownWindowFocused();
    if (own)
        co_return FocusedApplication {OwnTextField::ownPid(), m_own.bundleID(), OwnTextField::appName};
    auto job = [this] { return m_access.focusedApplication(); };
    co_return co_await m_worker.run(std::move(job));
}

QCoro::Task<InsertOutcome> TextIO::insert(QString text, FocusSnapshot target)
{
    const QString original = target.selectedText.value_or(QString());
    co_return co_await writeTo(std::move(text), std::move(target), std::nullopt, original, true);
}

QCoro::Task<InsertOutcome> TextIO::write(QString text, FocusSnapshot target, std::optional<TextRange> range,
                                         QString original)
{
    co_return co_await writeTo(std::move(text), std::move(target), range, std::move(original), false);
}

QCoro::Task<InsertOutcome> TextIO::writeTo(QString text, FocusSnapshot target, std::optional<TextRange> range,
                                           QString original, bool spaced)
{
    // Refused before anything of a password field is read.
    if (target.isSecure)
        co_return InsertOutcome::refusal();
    if (target.pid == OwnTextField::ownPid()) {
        std::optional<Insertion> insertion = m_own.insert(text, range, original, spaced);
        if (insertion)
            co_return InsertOutcome::made(std::move(*insertion));
        m_pasteboard.copyToClipboard(text);
        co_return InsertOutcome::copied();
    }
    auto job = [this, text, target, range, original, spaced, pasteOnly = m_pasteOnly] {
        return attemptWrite(m_access, text, target, range, original, spaced, pasteOnly);
    };
    WriteAttempt attempt = co_await m_worker.run(std::move(job));
    if (attempt.refused)
        co_return InsertOutcome::refusal();
    switch (attempt.route) {
    case WriteRoute::refuse:
        co_return InsertOutcome::refusal();
    case WriteRoute::ownWindow:
    case WriteRoute::clipboardOnly:
        m_pasteboard.copyToClipboard(attempt.text);
        co_return InsertOutcome::copied();
    case WriteRoute::accessibility:
        if (attempt.written.insertion)
            co_return InsertOutcome::made(std::move(*attempt.written.insertion));
        if (attempt.written.ignored && target.bundleID)
            m_pasteOnly.insert(*target.bundleID);
        break;
    case WriteRoute::paste:
        break;
    }
    const ShortcutStyle style = InsertionRules::shortcutStyle(target.isTerminal, target.bundleID);
    if (!co_await m_pasteboard.paste(attempt.text, target.pid, InsertionRules::restoreFor(target.bundleID), style))
        co_return InsertOutcome::copied(); // a terminal took nothing: the text stays on the clipboard
    const TextUnit unit = target.element ? target.element->unit : TextUnit::utf16;
    std::optional<TextRange> where;
    if (attempt.pasteStart)
        where = TextRange {*attempt.pasteStart, textLength(attempt.text, unit)};
    co_return InsertOutcome::made(Insertion {target.pid, target.bundleID, target.element, InsertMethod::paste, where,
                                             attempt.text, original, target.isTerminal});
}

QCoro::Task<std::optional<Insertion>> TextIO::undo(Insertion insertion, QString restoring)
{
    if (insertion.pid == OwnTextField::ownPid())
        co_return m_own.replace(insertion, restoring);
    auto job = [this, insertion, restoring] { return prepareUndo(m_access, insertion, restoring); };
    const UndoStep step = co_await m_worker.run(std::move(job));
    const TextUnit unit = insertion.element ? insertion.element->unit : TextUnit::utf16;
    const auto undone = [&](InsertMethod method, std::optional<TextRange> range) {
        return Insertion {insertion.pid, insertion.bundleID, insertion.element, method, range, restoring,
                          insertion.original, insertion.isTerminal};
    };
    switch (step) {
    case UndoStep::gone:
    case UndoStep::edited:
        co_return std::nullopt;
    case UndoStep::replaced:
        co_return undone(InsertMethod::accessibility, TextRange {insertion.range->location, textLength(restoring, unit)});
    case UndoStep::selected:
        if (restoring.isEmpty())
            m_keys.press(SyntheticKey::deleteBackward, ShortcutStyle::standard);
        else if (!co_await m_pasteboard.paste(restoring, insertion.pid, InsertionRules::restoreFor(insertion.bundleID),
                                              InsertionRules::shortcutStyle(insertion.isTerminal, insertion.bundleID)))
            co_return std::nullopt;
        co_return undone(InsertMethod::paste, TextRange {insertion.range->location, textLength(restoring, unit)});
    case UndoStep::blind:
        break;
    }
    // Only a paste can be taken back blindly, and never in a terminal, where Ctrl+Z would
    // suspend the running program.
    if (insertion.method != InsertMethod::paste || insertion.isTerminal
        || ApplicationLists::isTerminal(insertion.bundleID))
        co_return std::nullopt;
    m_keys.press(SyntheticKey::undo, ShortcutStyle::standard);
    const bool paused = co_await m_sleep(InsertionRules::blindUndoPause, std::stop_token());
    Q_UNUSED(paused); // a cut-short pause still goes on
    if (!restoring.isEmpty())
        co_await m_pasteboard.paste(restoring, insertion.pid, InsertionRules::restoreFor(insertion.bundleID),
                                    ShortcutStyle::standard);
    co_return undone(InsertMethod::paste, std::nullopt);
}

} // namespace ondrila
