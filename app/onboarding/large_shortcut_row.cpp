#include "app/onboarding/large_shortcut_row.h"

#include "app/onboarding/done_step_texts.h"
#include "ui/design/accessible_role.h"
#include "ui/design/action_theme.h"
#include "ui/design/ondrila_color.h"
#include "ui/design/rounded_shape.h"
#include "ui/design/symbol_tile.h"
#include "ui/design/text_label.h"
#include "ui/design/text_style.h"
#include "ui/hud/accessibility_hidden.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace ondrila {

namespace {

ActionTheme themeOf(FnGestureRecognizer::Chord chord)
{
    switch (chord) {
    case FnGestureRecognizer::Chord::dictate:
        return ActionTheme::dictate;
    case FnGestureRecognizer::Chord::edit:
        return ActionTheme::edit;
    case FnGestureRecognizer::Chord::ask:
        return ActionTheme::ask;
    }
    return ActionTheme::ask;
}

// A key's label on a filled, outlined rounded chip.
class KeyChip : public QWidget {
public:
    KeyChip(QString label, QWidget* parent)
        : QWidget(parent)
        , m_label(std::move(label))
    {
        hideFromAccessibility(*this);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

    QSize sizeHint() const override
    {
        const QFontMetrics metrics(labelFont());
        return {std::max(LargeShortcutRow::chipMinimumWidth,
                         metrics.horizontalAdvance(m_label) + 2 * LargeShortcutRow::chipHorizontalPadding),
                metrics.height() + 2 * LargeShortcutRow::chipVerticalPadding};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const RoundedShape shape = RoundedShape::rounded(LargeShortcutRow::chipRadius);
        painter.fillPath(shape.path(rect()), OndrilaColor::fill.resolved(*this));
        QColor border = palette().color(QPalette::WindowText);
        border.setAlphaF(float(LargeShortcutRow::chipBorderOpacity));
        strokeInside(painter, shape, rect(), border);
        painter.setFont(labelFont());
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(rect(), Qt::AlignCenter, m_label);
    }

private:
    QFont labelFont() const { return textFont(font(), TextStyle::title3, QFont::DemiBold); }

    QString m_label;
};

} // namespace

LargeShortcutRow::LargeShortcutRow(Data data, QWidget* parent)
    : QWidget(parent)
    , m_data(std::move(data))
{
    const ActionTheme theme = themeOf(m_data.action);
    const QStringList keys = m_data.shortcut.keyLabels();
    setAccessibleRole(*this, QAccessible::StaticText);
    setAccessibleName(DoneStepTexts::title(m_data.action));
    setAccessibleDescription(DoneStepTexts::subtitle(m_data.action) + QStringLiteral(", ") + keys.join(QStringLiteral(" + ")));

    auto* icon = new SymbolTile({.symbol = theme.symbol.toString(),
                                 .tint = theme.tint,
                                 .size = iconSize,
                                 .glyphSize = qreal(textPixelSize(TextStyle::title2)),
                                 .radius = 12},
                                this);
    auto* title = new TextLabel({.text = TextStyle::title2, .weight = QFont::DemiBold}, DoneStepTexts::title(m_data.action), this);
    auto* subtitle = new TextLabel({.text = TextStyle::body, .weight = std::nullopt, .foreground = ForegroundStyle::secondary, .wraps = true},
                                   DoneStepTexts::subtitle(m_data.action), this);
    hideFromAccessibility(*title);
    hideFromAccessibility(*subtitle);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(3);
    texts->addWidget(title);
    texts->addWidget(subtitle);

    auto* keyRow = new QHBoxLayout;
    keyRow->setSpacing(keySpacing);
    for (qsizetype i = 0; i < keys.size(); ++i) {
        if (i > 0) {
            auto* plus = new TextLabel({.text = TextStyle::title3, .weight = std::nullopt, .foreground = ForegroundStyle::tertiary}, QStringLiteral("+"), this);
            hideFromAccessibility(*plus);
            m_joiners.push_back(plus);
            keyRow->addWidget(plus);
        }
        m_chips.push_back(new KeyChip(keys[i], this));
        keyRow->addWidget(m_chips.back());
    }

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, verticalPadding, 0, verticalPadding);
    layout->setSpacing(spacing);
    layout->addWidget(icon);
    layout->addLayout(texts, 1); // the spacing keeps the keys at least 12 away
    layout->addLayout(keyRow);
}

} // namespace ondrila
