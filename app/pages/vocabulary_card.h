#pragma once

#include "app/pages/page_card.h"
#include "ui/design/change_fade.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;

namespace ondrila {

class FlowLayout;
class OndrilaButton;
class RemovableChip;

// The Vocabulary card: the word count, one removable chip per word, the add field with its "Add"
// button (enabled while the field holds a word), and a red line under them for the last add's
// refusal or notice. Words and messages are plain text.
class VocabularyCard : public PageCard {
    Q_OBJECT

public:
    struct Data {
        QStringList vocabulary;
        std::optional<QString> error;
    };

    struct Callbacks {
        std::function<void()> onAdd; // "Add", or Return in the field (also while "Add" is disabled)
        std::function<void(const QString&)> onRemove;
        std::function<void()> onEdited; // the user changed the field's text
    };

    static constexpr int spacing = 8;
    static constexpr int chipSpacing = 8;
    static constexpr int rowPadding = 4; // above the chips and the add row

    explicit VocabularyCard(Callbacks callbacks, QWidget* parent = nullptr);

    const Data& data() const { return m_data; }
    void setData(Data data);

    QLineEdit* field() const { return m_field; }
    OndrilaButton* addButton() const { return m_add; }
    QLabel* countLabel() const { return m_count; }
    QLabel* errorLabel() const { return m_error; }
    QWidget* chipArea() const { return m_chipArea; }
    // Chips added, removed or moved fade over 0.15 s.
    ChangeFade& chipsChange() { return *m_chipsChange; }
    const std::vector<RemovableChip*>& chips() const { return m_chips; }

private:
    void rebuildChips();
    void updateAddButton();

    Data m_data;
    Callbacks m_callbacks;
    QLabel* m_count;
    QWidget* m_chipArea;
    FlowLayout* m_flow;
    std::unique_ptr<ChangeFade> m_chipsChange;
    std::vector<RemovableChip*> m_chips;
    QLineEdit* m_field;
    OndrilaButton* m_add;
    QLabel* m_error;
};

} // namespace ondrila
