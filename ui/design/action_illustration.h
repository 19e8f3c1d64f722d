#pragma once

#include "core/api/action_kind.h"
#include "ui/design/dynamic_color.h"
#include "ui/design/text_style.h"

#include <QWidget>

#include <optional>
#include <vector>

namespace ondrila {

// One run of a sample text and how it is set.
struct IllustrationRun {
    QString text;
    std::optional<ForegroundStyle> foreground = std::nullopt; // the text's own colour when neither is given
    std::optional<DynamicColor> color = std::nullopt;
    bool struck = false;
    bool bold = false;

    friend bool operator==(const IllustrationRun&, const IllustrationRun&) = default;
};

// A still picture of what one action does, drawn from fixed sample texts, to sit on an action
// card's stage. Dictate: a spoken line with its hesitations struck out, an arrow and the clean
// sentence in a bubble. Edit: a sentence corrected in place and two Quick Action chips (side by
// side, or stacked when narrow). Ask (any other kind): a question and its answer in two bubbles,
// never wider than 200. The pictures follow light and dark; nothing moves.
class ActionIllustration : public QWidget {
    Q_OBJECT

public:
    static constexpr int askMaxWidth = 200;

    explicit ActionIllustration(ActionKind kind, QWidget* parent = nullptr);

    ActionKind kind() const { return m_kind; }

    // The sample texts, run by run.
    static std::vector<IllustrationRun> spokenRuns(); // Dictate: what was said
    static QString cleanSentence(); // Dictate: what it becomes
    static std::vector<IllustrationRun> correctedRuns(); // Edit
    static QString question(); // Ask
    static QString answer(); // Ask

    QSize sizeHint() const override;

private:
    void buildDictate();
    void buildEdit();
    void buildAsk();

    ActionKind m_kind;
};

} // namespace ondrila
