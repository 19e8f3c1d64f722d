#pragma once

#include "ui/design/action_theme.h"

#include <QWidget>

#include <set>
#include <vector>

namespace ondrila {

class FlowLayout;
class KeyCap;

// A sentence with key caps in it ("Hold [Right Ctrl] and press [⇧ Shift] to test your
// shortcut."), flowing word by word onto as many lines as the width needs. The caps whose label
// is lit are drawn active in the theme.
class InlineKeys : public QWidget {
    Q_OBJECT

public:
    struct Part {
        enum class Kind { text, key };
        Kind kind = Kind::text;
        QString value;

        static Part text(QString words) { return {Kind::text, std::move(words)}; }
        static Part key(QString label) { return {Kind::key, std::move(label)}; }
        friend bool operator==(const Part&, const Part&) = default;
    };
    // One piece of the flow: a word, or a key cap.
    struct Token {
        enum class Kind { word, key };
        Kind kind = Kind::word;
        QString value;

        friend bool operator==(const Token&, const Token&) = default;
    };

    struct Data {
        std::vector<Part> parts;
        ActionTheme theme = ActionTheme::dictate;
        std::set<QString> lit;
    };

    static constexpr int spacing = 5;
    static constexpr int lineSpacing = 6;

    // A key part gives one key token; a text part one word token for each of its blank-separated
    // pieces, empty pieces dropped.
    static std::vector<Token> tokens(const std::vector<Part>& parts);
    // The sentence as it reads: the tokens joined by blanks.
    static QString sentence(const std::vector<Part>& parts);

    explicit InlineKeys(Data data, QWidget* parent = nullptr);

    const Data& data() const { return m_data; }
    // The words and caps are made again only when the parts change, so a cap lighting up springs.
    void setData(Data data);

    const std::vector<KeyCap*>& caps() const { return m_caps; }
    // The tokens' widgets in order, words and caps.
    const std::vector<QWidget*>& pieces() const { return m_pieces; }

private:
    void rebuild();
    void light();

    Data m_data;
    FlowLayout* m_flow;
    std::vector<QWidget*> m_pieces;
    std::vector<KeyCap*> m_caps;
};

} // namespace ondrila
