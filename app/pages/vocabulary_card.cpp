#include "app/pages/vocabulary_card.h"

#include "app/pages/dictation_texts.h"
#include "ui/design/ondrila_color.h"
#include "core/stores/dictation_store.h"
#include "ui/design/flow_layout.h"
#include "ui/design/ondrila_button.h"
#include "ui/design/ondrila_field_modifier.h"
#include "ui/design/removable_chip.h"
#include "ui/design/text_label.h"

#include <QBoxLayout>
#include <QLineEdit>

namespace ondrila {

VocabularyCard::VocabularyCard(Callbacks callbacks, QWidget* parent)
    : PageCard(spacing, parent)
    , m_callbacks(std::move(callbacks))
{
    auto* header = new QHBoxLayout;
    header->setSpacing(spacing);
    header->addWidget(new TextLabel({TextStyle::body, QFont::DemiBold, ForegroundStyle::primary, false}, DictationTexts::vocabulary(), this),
                      0, Qt::AlignBaseline);
    header->addStretch(1);
    m_count = new TextLabel({TextStyle::caption, {}, ForegroundStyle::secondary, false}, this);
    header->addWidget(m_count, 0, Qt::AlignBaseline);
    column()->addLayout(header);

    column()->addWidget(new TextLabel({TextStyle::callout, {}, ForegroundStyle::secondary, true},
                                      DictationTexts::vocabularyBlurb(), this));

    m_chipArea = new QWidget(this);
    m_flow = new FlowLayout(chipSpacing, chipSpacing, m_chipArea);
    m_flow->setContentsMargins(0, rowPadding, 0, 0);
    column()->addWidget(m_chipArea);
    m_chipsChange = std::make_unique<ChangeFade>(*m_chipArea, easeOut(std::chrono::milliseconds(150)));

    auto* addRow = new QHBoxLayout;
    addRow->setContentsMargins(0, rowPadding, 0, 0);
    addRow->setSpacing(spacing);
    m_field = new QLineEdit;
    m_field->setPlaceholderText(DictationTexts::addPlaceholder());
    m_field->setAccessibleName(DictationTexts::addPlaceholder());
    addRow->addWidget(fieldChrome(m_field), 1);
    m_add = new OndrilaButton({DictationTexts::add(), {}, ButtonStyle::primary}, this);
    m_add->setAccessibleName(DictationTexts::add());
    addRow->addWidget(m_add);
    column()->addLayout(addRow);

    auto* error = new TextLabel({TextStyle::callout, {}, ForegroundStyle::primary, true}, this);
    error->setTint(OndrilaColor::systemRed);
    m_error = error;
    column()->addWidget(m_error);

    connect(m_field, &QLineEdit::textChanged, this, [this] { updateAddButton(); });
    connect(m_field, &QLineEdit::textEdited, this, [this] {
        if (m_callbacks.onEdited)
            m_callbacks.onEdited();
    });
    connect(m_field, &QLineEdit::returnPressed, this, [this] {
        if (m_callbacks.onAdd)
            m_callbacks.onAdd();
    });
    connect(m_add, &QAbstractButton::clicked, this, [this] {
        if (m_callbacks.onAdd)
            m_callbacks.onAdd();
    });

    updateAddButton();
    setData({});
    rebuildChips();
}

void VocabularyCard::setData(Data data)
{
    const bool wordsChanged = data.vocabulary != m_data.vocabulary;
    m_data = std::move(data);
    m_count->setText(DictationTexts::wordCount(m_data.vocabulary.size()));
    if (wordsChanged)
        m_chipsChange->change([this] { rebuildChips(); });

    m_error->setVisible(m_data.error.has_value());
    m_error->setText(m_data.error.value_or(QString()));
}

void VocabularyCard::rebuildChips()
{
    // A removal arrives from a chip's button, which must outlive its own signal.
    for (RemovableChip* chip : m_chips) {
        m_flow->removeWidget(chip);
        chip->hide();
        chip->deleteLater();
    }
    m_chips.clear();
    for (const QString& term : m_data.vocabulary) {
        auto* chip = new RemovableChip({term, true},
                                       [this, term] {
                                           if (m_callbacks.onRemove)
                                               m_callbacks.onRemove(term);
                                       },
                                       m_chipArea);
        m_flow->addWidget(chip);
        chip->show();
        m_chips.push_back(chip);
    }
    m_chipArea->setVisible(!m_data.vocabulary.isEmpty());
}

void VocabularyCard::updateAddButton()
{
    m_add->setEnabled(!DictationStore::parseWords(m_field->text()).isEmpty());
}

} // namespace ondrila
