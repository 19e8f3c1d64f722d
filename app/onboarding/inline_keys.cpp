#include "app/onboarding/inline_keys.h"

#include "ui/design/flow_layout.h"
#include "ui/design/key_cap.h"
#include "ui/design/text_label.h"
#include "ui/hud/accessibility_hidden.h"

namespace ondrila {

std::vector<InlineKeys::Token> InlineKeys::tokens(const std::vector<Part>& parts)
{
    std::vector<Token> found;
    for (const Part& part : parts) {
        if (part.kind == Part::Kind::key) {
            found.push_back({Token::Kind::key, part.value});
            continue;
        }
        for (const QString& word : part.value.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            found.push_back({Token::Kind::word, word});
    }
    return found;
}

QString InlineKeys::sentence(const std::vector<Part>& parts)
{
    QStringList words;
    for (const Token& token : tokens(parts))
        words << token.value;
    return words.join(QLatin1Char(' '));
}

InlineKeys::InlineKeys(Data data, QWidget* parent)
    : QWidget(parent)
    , m_data(std::move(data))
    , m_flow(new FlowLayout(spacing, lineSpacing, this))
{
    m_flow->setContentsMargins(0, 0, 0, 0);
    rebuild();
}

void InlineKeys::setData(Data data)
{
    const bool sameParts = data.parts == m_data.parts;
    m_data = std::move(data);
    if (sameParts)
        light();
    else
        rebuild();
}

void InlineKeys::rebuild()
{
    for (QWidget* piece : m_pieces)
        delete piece;
    m_pieces.clear();
    m_caps.clear();
    for (const Token& token : tokens(m_data.parts)) {
        QWidget* piece = nullptr;
        if (token.kind == Token::Kind::key) {
            auto* cap = new KeyCap({.label = token.value, .isActive = m_data.lit.contains(token.value), .theme = m_data.theme,
                                    .size = KeyCap::Size::regular},
                                   this);
            m_caps.push_back(cap);
            piece = cap;
        } else {
            piece = new TextLabel({.text = TextStyle::title3, .foreground = ForegroundStyle::secondary}, token.value, this);
        }
        hideFromAccessibility(*piece); // the owner reads the sentence as one
        m_flow->addWidget(piece);
        m_pieces.push_back(piece);
    }
}

void InlineKeys::light()
{
    for (KeyCap* cap : m_caps) {
        KeyCap::Data data = cap->data();
        data.isActive = m_data.lit.contains(data.label);
        data.theme = m_data.theme;
        cap->setData(std::move(data));
    }
}

} // namespace ondrila
