#pragma once

#include "app/pages/page_card.h"
#include "app/pages/style_panel.h"
#include "ui/design/change_fade.h"

#include <functional>
#include <vector>

class QGridLayout;
class QLabel;
class QPlainTextEdit;

namespace ondrila {

class OndrilaButton;
class StyleCard;
class StyleExample;
class TextLabel;

// The Style card: the server's styles as a grid of cards (as many columns of at least 180 points
// as the width holds, recomputed on resize), and under it the shown style's example or the custom
// instruction panel, as the StylePanel decides. The instruction editor holds the draft.
class StyleSection : public PageCard {
    Q_OBJECT

public:
    struct Data {
        QList<DictationStyle> styles;
        QString exampleSaid;
        StylePanel panel;
    };

    struct Callbacks {
        std::function<void(const DictationStyle&)> onChoose;
        std::function<void()> onCancel;
        std::function<void()> onConfirm;
        std::function<void()> onDraftEdited; // the user changed the editor's text
    };

    static constexpr int spacing = 8;
    static constexpr int gridSpacing = 8;
    static constexpr int minimumColumnWidth = 180;
    static constexpr int sectionPadding = 4; // above the grid, the example and the panel
    static constexpr int editorHeight = 64;

    // The grid's columns at the width: as many as fit, at least one.
    static int columns(int width);

    explicit StyleSection(Callbacks callbacks, QWidget* parent = nullptr);

    const Data& data() const { return m_data; }
    void setData(Data data);

    QString draft() const;
    // Sets the editor's text; not a user edit.
    void setDraft(const QString& draft);

    const std::vector<StyleCard*>& cards() const { return m_cards; }
    StyleExample* example() const { return m_example; }
    QWidget* instructionPanel() const { return m_panel; }
    QPlainTextEdit* editor() const { return m_editor; }
    TextLabel* counter() const { return m_counter; }
    OndrilaButton* cancelButton() const { return m_cancel; }
    OndrilaButton* confirmButton() const { return m_confirm; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rebuildCards();
    void placeCards();

    Data m_data;
    Callbacks m_callbacks;
    QWidget* m_gridArea;
    QGridLayout* m_grid;
    int m_columns = 0;
    std::vector<StyleCard*> m_cards;
    QWidget* m_exampleArea;
    StyleExample* m_example;
    QWidget* m_panel;
    TextLabel* m_counter;
    QPlainTextEdit* m_editor;
    OndrilaButton* m_cancel;
    OndrilaButton* m_confirm;
    bool m_settingDraft = false;
};

// What a style writes for the sample sentence: "You say" over the sentence as spoken, then
// "Ondrila writes" over the style's version, in a filled rounded box. Both texts can be selected.
class StyleExample : public QWidget {
    Q_OBJECT

public:
    static constexpr int padding = 12;
    static constexpr qreal cornerRadius = 10;

    explicit StyleExample(QWidget* parent = nullptr);

    // Another inserted text fades in over 0.15 s.
    void setTexts(const QString& said, const QString& inserted);
    ChangeFade& insertedChange() { return m_insertedChange; }
    QLabel* saidLabel() const { return m_said; }
    QLabel* insertedLabel() const { return m_inserted; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_said;
    QLabel* m_inserted;
    ChangeFade m_insertedChange;
};

} // namespace ondrila
