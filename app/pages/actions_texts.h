#pragma once

#include <QString>

namespace ondrila {

// The texts of the Quick Actions page and its two sheets.
struct ActionsTexts {
    static QString title() { return QStringLiteral("Quick Actions"); }
    static QString subtitle() { return QStringLiteral("Chips that appear when you select text. Turn on the ones you use."); }
    static QString reorder() { return QStringLiteral("Reorder…"); }
    static QString newAction() { return QStringLiteral("New Action"); }
    static QString nothingOn() { return QStringLiteral("Nothing is switched on, so selecting text shows an empty popover."); }
    static QString previewName() { return QStringLiteral("Preview of your Quick Actions"); }
    static QString yourActions() { return QStringLiteral("Your actions"); }
    static QString yourActionsFooter() { return QStringLiteral("Your own prompt, run on the selected text: a tone, a format, a language."); }
    static QString makeOne() { return QStringLiteral("Make one for something you rewrite often."); }
    static QString library() { return QStringLiteral("Library"); }
    static QString alertTitle() { return QStringLiteral("Couldn't update your Quick Actions"); }
    // "Delete “<name>”?"
    static QString deleteTitle(const QString& name) { return QStringLiteral("Delete “%1”?").arg(name); }
    static QString deleteMessage() { return QStringLiteral("It disappears from your Quick Actions on every computer."); }
    static QString deleteAction() { return QStringLiteral("Delete Action"); }
    static QString cancel() { return QStringLiteral("Cancel"); }

    static QString reorderTitle() { return QStringLiteral("Reorder Quick Actions"); }
    static QString reorderSubtitle() { return QStringLiteral("Drag to set the order in the popover."); }
    static QString done() { return QStringLiteral("Done"); }

    static QString editorTitle(bool editing) { return editing ? QStringLiteral("Edit Quick Action") : QStringLiteral("New Quick Action"); }
    static QString editorSubtitle() { return QStringLiteral("A one-click chip that does something to the text you select."); }
    static QString chipPreview(const QString& name) { return QStringLiteral("Chip preview: ") + name; }
    static QString name() { return QStringLiteral("Name"); }
    static QString namePlaceholder() { return QStringLiteral("e.g. Plain English"); }
    static QString icon() { return QStringLiteral("Icon"); }
    static QString instructionQuestion() { return QStringLiteral("What should it do to the selected text?"); }
    static QString instructionPlaceholder() { return QStringLiteral("Make it clearer for someone reading in their second language."); }
    // "42 / 500"
    static QString instructionCount(qsizetype length, qsizetype limit) { return QStringLiteral("%1 / %2").arg(length).arg(limit); }
    static QString needAnIdea() { return QStringLiteral("Need an idea?"); }
    static QString deleteEllipsis() { return QStringLiteral("Delete…"); }
    static QString save(bool editing) { return editing ? QStringLiteral("Save") : QStringLiteral("Add Action"); }
    static QString untitled() { return QStringLiteral("New action"); }
};

} // namespace ondrila
