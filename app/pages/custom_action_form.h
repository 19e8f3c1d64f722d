#pragma once

#include <QString>

#include <array>

namespace ondrila {

// What the custom action editor holds while the user writes, and the decisions drawn from it.
struct CustomActionForm {
    QString name;
    QString symbol = QStringLiteral("sparkles");
    QString instruction;

    // The name cut to the longest a custom action's name may be, counted in characters.
    static QString limitName(const QString& name);

    // The trimmed name, or "New action" when it is blank.
    QString displayName() const;
    // UTF-16 code units of the instruction as typed.
    qsizetype instructionLength() const { return instruction.size(); }
    bool isInstructionTooLong() const;
    // A name and an instruction that are not blank, the instruction within its limit.
    bool canSave() const;
};

// A ready-made action the editor offers.
struct CustomActionExample {
    QString name;
    QString symbol;
    QString instruction;

    static const std::array<CustomActionExample, 6>& all();
};

} // namespace ondrila
