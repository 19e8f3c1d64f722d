#include "app/input/own_text_field.h"

#include "core/session/smart_spacing.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextEdit>

#include <unistd.h>

namespace ondrila {
namespace {

// The text, selection and editing of the three editable widget kinds.
struct Editor {
    QLineEdit* line = nullptr;
    QTextEdit* rich = nullptr;
    QPlainTextEdit* plain = nullptr;

    static Editor of(QWidget* widget)
    {
        Editor editor;
        if (auto* line = qobject_cast<QLineEdit*>(widget); line && !line->isReadOnly())
            editor.line = line;
        else if (auto* rich = qobject_cast<QTextEdit*>(widget); rich && !rich->isReadOnly())
            editor.rich = rich;
        else if (auto* plain = qobject_cast<QPlainTextEdit*>(widget); plain && !plain->isReadOnly())
            editor.plain = plain;
        return editor;
    }

    explicit operator bool() const { return line || rich || plain; }
    bool isSecure() const { return line && line->echoMode() != QLineEdit::Normal; }

    QString text() const
    {
        if (line)
            return line->text();
        return rich ? rich->toPlainText() : plain->toPlainText();
    }

    QTextCursor cursor() const { return rich ? rich->textCursor() : plain->textCursor(); }

    TextRange selection() const
    {
        if (line) {
            if (line->hasSelectedText())
                return {line->selectionStart(), line->selectionLength()};
            return {line->cursorPosition(), 0};
        }
        const QTextCursor current = cursor();
        return {current.selectionStart(), current.selectionEnd() - current.selectionStart()};
    }

    void replace(TextRange range, const QString& replacement)
    {
        if (line) {
            line->setSelection(int(range.location), int(range.length));
            line->insert(replacement);
            return;
        }
        QTextCursor edit = cursor();
        edit.setPosition(int(range.location));
        edit.setPosition(int(range.end()), QTextCursor::KeepAnchor);
        edit.insertText(replacement);
        rich ? rich->setTextCursor(edit) : plain->setTextCursor(edit);
    }
};

QRect globalRect(QWidget* widget, const QVariant& rect)
{
    const QRect local = rect.toRect();
    return QRect(widget->mapToGlobal(local.topLeft()), local.size());
}

} // namespace

OwnTextField::OwnTextField(std::optional<QString> bundleID)
    : m_bundleID(bundleID.value_or(QGuiApplication::desktopFileName().isEmpty() ? QCoreApplication::applicationName()
                                                                                : QGuiApplication::desktopFileName()))
{
}

qint64 OwnTextField::ownPid()
{
    static const qint64 pid = ::getpid();
    return pid;
}

bool OwnTextField::isFrontmost() const
{
    return QApplication::activeWindow() != nullptr;
}

QWidget* OwnTextField::target()
{
    QWidget* widget = QApplication::focusWidget();
    return widget && widget->window()->isActiveWindow() ? widget : nullptr;
}

FocusSnapshot OwnTextField::snapshot() const
{
    FocusSnapshot snapshot;
    snapshot.pid = ownPid();
    snapshot.bundleID = m_bundleID;
    snapshot.appName = appName;
    QWidget* widget = target();
    const Editor editor = Editor::of(widget);
    if (!editor)
        return snapshot;
    snapshot.elementFrame = QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    if (editor.isSecure()) {
        snapshot.isSecure = true;
        return snapshot;
    }
    const TextRange selection = editor.selection();
    snapshot.selectedRange = selection;
    snapshot.selectedText = editor.text().mid(selection.location, selection.length);
    const QRect caret = globalRect(widget, widget->inputMethodQuery(Qt::ImCursorRectangle));
    if (caret.height() > 0)
        snapshot.caretBounds = caret;
    if (selection.length > 0) {
        const QRect anchor = globalRect(widget, widget->inputMethodQuery(Qt::ImAnchorRectangle));
        const QRect bounds = anchor.united(caret);
        if (!bounds.isEmpty())
            snapshot.selectionBounds = bounds;
    }
    return snapshot;
}

std::optional<Insertion> OwnTextField::insert(QString text, std::optional<TextRange> range, const QString& original,
                                              bool smartSpacing)
{
    Editor editor = Editor::of(target());
    if (!editor || editor.isSecure())
        return std::nullopt;
    const TextRange where = range.value_or(editor.selection());
    const QString current = editor.text();
    if (where.location < 0 || where.length < 0 || current.size() < where.end())
        return std::nullopt;
    if (smartSpacing && where.length == 0 && where.location >= 1)
        text = SmartSpacing::apply(text, current.mid(where.location - 1, 1));
    editor.replace(where, text);
    return Insertion {ownPid(), m_bundleID, std::nullopt, InsertMethod::accessibility,
                      TextRange {where.location, text.size()}, text, original};
}

std::optional<Insertion> OwnTextField::replace(const Insertion& insertion, const QString& text)
{
    Editor editor = Editor::of(target());
    if (!editor || editor.isSecure() || !insertion.range)
        return std::nullopt;
    const TextRange where = *insertion.range;
    const QString current = editor.text();
    if (current.size() < where.end() || current.mid(where.location, where.length) != insertion.inserted)
        return std::nullopt;
    editor.replace(where, text);
    return Insertion {ownPid(), insertion.bundleID, std::nullopt, InsertMethod::accessibility,
                      TextRange {where.location, text.size()}, text, insertion.original};
}

} // namespace ondrila
