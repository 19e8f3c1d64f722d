#include "platform/accessibility/fake/fake_accessibility_access.h"

#include "platform/accessibility/kept_scales.h"

namespace ondrila {
namespace {

// The UTF-16 index of an offset counted in the unit; -1 past the end.
qsizetype indexOf(const QString& text, qint64 offset, TextUnit unit)
{
    if (unit == TextUnit::utf16)
        return offset <= text.size() ? qsizetype(offset) : -1;
    qsizetype index = 0;
    for (qint64 count = 0; count < offset; ++count) {
        if (index >= text.size())
            return -1;
        index += text.at(index).isHighSurrogate() && index + 1 < text.size() ? 2 : 1;
    }
    return index;
}

std::optional<std::pair<qsizetype, qsizetype>> span(const QString& text, TextRange range, TextUnit unit)
{
    const qsizetype start = indexOf(text, range.location, unit);
    const qsizetype end = indexOf(text, range.end(), unit);
    if (range.location < 0 || start < 0 || end < 0)
        return std::nullopt;
    return std::pair {start, end - start};
}

} // namespace

QRect FakeAccessibilityAccess::characterBox(const Field& field, TextRange range)
{
    return QRect(field.frame.x() + 10 * int(range.location), field.frame.y(), 10 * int(range.length), 20);
}

AccessibleElement FakeAccessibilityAccess::element(const QString& name, TextUnit unit)
{
    return AccessibleElement {QStringLiteral(":fake"), name, unit};
}

FakeAccessibilityAccess::Field* FakeAccessibilityAccess::find(const AccessibleElement& element)
{
    const auto found = fields.find(element.path);
    return found == fields.end() ? nullptr : &found->second;
}

FakeAccessibilityAccess::Field* FakeAccessibilityAccess::answering(const AccessibleElement& element)
{
    Field* field = find(element);
    return field && !field->quiet ? field : nullptr;
}

std::optional<FocusedApplication> FakeAccessibilityAccess::focusedApplication()
{
    std::lock_guard lock(m_mutex);
    return focused;
}

std::optional<AccessibleElement> FakeAccessibilityAccess::focusedElement(const FocusedApplication& application)
{
    std::lock_guard lock(m_mutex);
    const auto name = focusedFieldOf.find(application.pid);
    if (name == focusedFieldOf.end() || !fields.contains(name->second))
        return std::nullopt;
    return element(name->second, fields.at(name->second).unit);
}

std::optional<ElementRole> FakeAccessibilityAccess::role(const AccessibleElement& element)
{
    std::lock_guard lock(m_mutex);
    const Field* field = answering(element);
    return field ? std::optional(field->role) : std::nullopt;
}

std::optional<TextRange> FakeAccessibilityAccess::selection(const AccessibleElement& element)
{
    std::lock_guard lock(m_mutex);
    Field* field = answering(element);
    if (!field)
        return std::nullopt;
    ++field->contentReads;
    return field->selection;
}

std::optional<qint64> FakeAccessibilityAccess::characterCount(const AccessibleElement& element)
{
    std::lock_guard lock(m_mutex);
    Field* field = answering(element);
    if (!field || !field->countReadable)
        return std::nullopt;
    ++field->contentReads;
    return textLength(field->text, field->unit);
}

std::optional<QString> FakeAccessibilityAccess::text(const AccessibleElement& element, TextRange range)
{
    std::lock_guard lock(m_mutex);
    Field* field = answering(element);
    if (!field || !field->textReadable)
        return std::nullopt;
    ++field->contentReads;
    const auto found = span(field->text, range, field->unit);
    return found ? std::optional(field->text.mid(found->first, found->second)) : std::nullopt;
}

std::optional<QRect> FakeAccessibilityAccess::bounds(const AccessibleElement& element, TextRange range)
{
    std::lock_guard lock(m_mutex);
    Field* field = answering(element);
    if (!field || !span(field->text, range, field->unit))
        return std::nullopt;
    if (range.length == 0 && range.location >= textLength(field->text, field->unit))
        return std::nullopt; // no character at the end of the text
    ++field->contentReads;
    QRect box = characterBox(*field, range);
    if (range.length == 0 && !field->caretHasHeight)
        box.setHeight(0);
    return box;
}

std::optional<QRect> FakeAccessibilityAccess::frame(const AccessibleElement& element)
{
    std::lock_guard lock(m_mutex);
    const Field* field = answering(element);
    return field ? std::optional(field->frame) : std::nullopt;
}

WindowScale FakeAccessibilityAccess::extentsScale(const AccessibleElement& element, quint32 window,
                                                  const std::vector<QRect>& rects)
{
    std::lock_guard lock(m_mutex);
    const Field* field = answering(element);
    if (!field)
        return {};
    const auto scale = [field](std::optional<qreal> scale) {
        return scale ? std::optional(UnitScale {*scale, field->extentsOrigin}) : std::nullopt;
    };
    if (!field->window)
        return {scale(field->extentsScale), std::nullopt, scale(field->lastMeasured)};
    // The program's own rule decides between the scale kept and the one measured now.
    const WindowGeometry geometry {*field->window, {}};
    KeptScales scales;
    if (field->keptScale)
        scales.read(element.application, window, geometry, {}, [&] { return scale(field->keptScale); });
    WindowScale reading = scales.read(element.application, window, geometry, rects, [&] { return scale(field->extentsScale); });
    reading.lastMeasured = scale(field->lastMeasured);
    return reading;
}

bool FakeAccessibilityAccess::setSelection(const AccessibleElement& element, TextRange range)
{
    std::lock_guard lock(m_mutex);
    Field* field = answering(element);
    if (!field || !field->selectionSettable || !span(field->text, range, field->unit))
        return false;
    field->selection = range;
    return true;
}

WriteAnswer FakeAccessibilityAccess::replaceText(const AccessibleElement& element, TextRange range, const QString& text)
{
    std::lock_guard lock(m_mutex);
    Field* field = answering(element);
    const auto found = field ? span(field->text, range, field->unit) : std::nullopt;
    if (!found || field->refusesWrites)
        return WriteAnswer::refused;
    if (!field->ignoresWrites) {
        field->text.replace(found->first, found->second, text);
        field->selection = {range.location + textLength(text, field->unit), 0};
    }
    return field->answersWritesLate ? WriteAnswer::unanswered : WriteAnswer::done;
}

bool FakeAccessibilityAccess::awaitAnswer(const AccessibleElement& element, std::chrono::milliseconds)
{
    std::lock_guard lock(m_mutex);
    Field* field = find(element);
    if (!field)
        return false;
    ++field->answerWaits;
    field->quiet = field->quiet && field->staysBusy;
    return !field->staysBusy;
}

void FakeAccessibilityAccess::listen(std::function<void(const AccessibilityEvent&)> eventHandler)
{
    std::lock_guard lock(m_mutex);
    handler = std::move(eventHandler);
}

} // namespace ondrila
