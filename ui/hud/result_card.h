#pragma once

#include "ui/design/action_theme.h"
#include "ui/hud/result_card_button.h"

#include <QPainterPath>
#include <QWidget>

#include <functional>
#include <vector>

class QLabel;
class QShortcut;
class QTextEdit;
class QHBoxLayout;

namespace ondrila {

// The card that shows the outcome of an Edit or an Ask: a header with the mode's symbol, a title
// and a close button; the text, growing with it up to 280 points and scrolling beyond; a footer
// with the dismiss hint and the action buttons, the last of them prominent. Return presses
// Insert and Ctrl+C presses Copy while the card's window has the keyboard. The card neither
// closes itself nor acts on Escape or the dismiss key; it only names them.
class ResultCard : public QWidget {
    Q_OBJECT

public:
    enum class Action { copy, insert };

    struct Data {
        QString title; // shown as it stands
        QString symbol;
        ActionTheme theme = ActionTheme::ask;
        QString text; // shown as it stands
        std::vector<Action> actions; // in order; the last one is prominent
        QString dismissKey; // named in the hint besides Escape
    };

    struct Callbacks {
        std::function<void(Action)> onAction;
        std::function<void()> onClose;
    };

    // How tall the text area is for text of the given height, and whether the text overflows
    // it by more than a point (and shows scroll indicators).
    struct TextFit {
        qreal height;
        bool overflows;

        friend bool operator==(const TextFit&, const TextFit&) = default;
    };

    static constexpr int fixedWidth = 480;
    static constexpr int padding = 16;
    static constexpr int spacing = 12;
    static constexpr int textPadding = 12;
    static constexpr qreal maxTextHeight = 280;
    static constexpr int textWidth = fixedWidth - 2 * padding - 2 * textPadding;

    ResultCard(Data data, Callbacks callbacks, QWidget* parent = nullptr);

    const Data& data() const { return m_data; }
    void setData(Data data);

    static TextFit fitText(qreal textHeight);
    // The dismiss key followed by " or Esc to close".
    static QString dismissHint(const QString& dismissKey);

    bool overflows() const { return m_overflows; }
    QTextEdit* textView() const { return m_text; }
    QLabel* titleLabel() const { return m_title; }
    QLabel* hintLabel() const { return m_hint; }
    // The action buttons in footer order.
    const std::vector<ResultCardButton*>& buttons() const { return m_buttons; }

    QSize sizeHint() const override;
    // What the card draws: its rounded rectangle.
    QPainterPath shape() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    ResultCardButton::Data buttonData(Action action) const;
    void rebuildButtons();
    void updateButtons();
    void updateText();
    void applyColors();
    bool hasAction(Action action) const;
    void trigger(Action action);

    Data m_data;
    Callbacks m_callbacks;
    bool m_overflows = false;
    QLabel* m_symbol;
    QLabel* m_title;
    QWidget* m_textArea;
    QTextEdit* m_text;
    QLabel* m_hint;
    QHBoxLayout* m_footer;
    std::vector<ResultCardButton*> m_buttons;
    QShortcut* m_insertShortcut;
    QShortcut* m_copyShortcut;
};

} // namespace ondrila
