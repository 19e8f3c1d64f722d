#include "app/onboarding/confirm_press.h"

#include "app/onboarding/key_step_texts.h"
#include "ui/design/accessible_role.h"
#include "ui/design/symbol_icon.h"
#include "ui/design/text_style.h"
#include "ui/hud/accessibility_hidden.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>

namespace ondrila {

namespace {

// The label of an addition, as the shortcut's own labels give it ("⇧ Shift", "Space").
QString additionLabel(const Shortcut& shortcut, Shortcut::Addition addition)
{
    return Shortcut {shortcut.key, addition}.keyLabels().constLast();
}

} // namespace

std::vector<InlineKeys::Part> ConfirmPress::parts(const Shortcut& shortcut)
{
    using Part = InlineKeys::Part;
    const QString key = shortcut.key.shortLabel();
    if (!shortcut.with)
        return {Part::text(KeyStepTexts::press()), Part::key(key), Part::text(KeyStepTexts::toTest())};
    return {Part::text(KeyStepTexts::hold()), Part::key(key), Part::text(KeyStepTexts::andPress()),
            Part::key(additionLabel(shortcut, *shortcut.with)), Part::text(KeyStepTexts::toTest())};
}

std::set<QString> ConfirmPress::lit(const Shortcut& shortcut, bool confirmed, const HeldKeys& held)
{
    if (confirmed) {
        const QStringList labels = shortcut.keyLabels();
        return {labels.begin(), labels.end()};
    }
    std::set<QString> found;
    if (held.key == shortcut.key.keyCode())
        found.insert(shortcut.key.shortLabel());
    if (held.shift)
        found.insert(additionLabel(shortcut, Shortcut::Addition::shift));
    if (held.space)
        found.insert(additionLabel(shortcut, Shortcut::Addition::space));
    return found;
}

ConfirmPress::ConfirmPress(Data data, QWidget* parent)
    : QWidget(parent)
    , m_data(std::move(data))
    , m_icon(new QLabel(this))
    , m_keys(new InlineKeys({}, this))
    , m_iconChange(*m_icon, symbolCrossFade())
{
    setAccessibleRole(*this, QAccessible::StaticText);
    hideFromAccessibility(*m_icon);
    m_icon->setFixedWidth(iconWidth);
    m_icon->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(spacing);
    row->addWidget(m_icon, 0, Qt::AlignVCenter);
    row->addWidget(m_keys, 1, Qt::AlignVCenter);
    setData(m_data);
}

void ConfirmPress::setData(Data data)
{
    const bool turned = data.confirmed != m_data.confirmed;
    m_data = std::move(data);
    const std::vector<InlineKeys::Part> sentence = parts(m_data.shortcut);
    m_keys->setData({.parts = sentence, .theme = m_data.theme, .lit = lit(m_data.shortcut, m_data.confirmed, m_data.held)});
    setAccessibleName(InlineKeys::sentence(sentence));
    setAccessibleDescription(m_data.confirmed ? KeyStepTexts::tested() : KeyStepTexts::waitingForShortcut());
    if (turned)
        m_iconChange.change([this] { drawIcon(); });
    else
        drawIcon();
}

QString ConfirmPress::symbol() const
{
    return m_data.confirmed ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("keyboard");
}

void ConfirmPress::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        drawIcon();
}

void ConfirmPress::drawIcon()
{
    const int glyph = textPixelSize(TextStyle::title3) + 3;
    const QColor color = m_data.confirmed ? m_data.theme.tint.resolved(*this)
                                          : foreground(palette(), ForegroundStyle::secondary);
    m_icon->setPixmap(symbolPixmap(symbol(), QSize(glyph, glyph), color, devicePixelRatioF()));
}

} // namespace ondrila
