#include "app/onboarding/permission_row.h"

#include "app/onboarding/permissions_step_texts.h"
#include "ui/account/capsule_label.h"
#include "ui/design/accessible_role.h"
#include "ui/design/appearance.h"
#include "ui/design/ondrila_button.h"
#include "ui/design/ondrila_color.h"
#include "ui/design/rounded_shape.h"
#include "ui/design/spring.h"
#include "ui/design/symbol_icon.h"
#include "ui/design/text_label.h"
#include "ui/design/text_style.h"
#include "ui/hud/accessibility_hidden.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace ondrila {

namespace {

// The permission's symbol in the primary colour on a filled rounded square.
class RowIcon : public QWidget {
public:
    RowIcon(const PermissionRow& row, QWidget* parent)
        : QWidget(parent)
        , m_row(row)
    {
        hideFromAccessibility(*this);
        setFixedSize(PermissionRow::iconSize, PermissionRow::iconSize);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(RoundedShape::rounded(PermissionRow::iconRadius).path(rect()), OndrilaColor::fill.resolved(*this));
        const int glyph = textPixelSize(TextStyle::body) + 2;
        painter.drawPixmap(QPointF((width() - glyph) / 2.0, (height() - glyph) / 2.0),
                           symbolPixmap(m_row.data().symbol, QSize(glyph, glyph), palette().color(QPalette::WindowText),
                                        devicePixelRatioF()));
    }

private:
    const PermissionRow& m_row;
};

// The ink check mark of a granted permission; it grows from its centre while fading in.
class CheckMark : public QWidget {
public:
    // Where it grows from: a scale of 0 would have no centre to grow about.
    static constexpr qreal smallest = 0.00001;

    explicit CheckMark(QWidget* parent)
        : QWidget(parent)
    {
        setAccessibleRole(*this, QAccessible::Graphic);
        setAccessibleName(PermissionsStepTexts::allowed());
        const int side = textPixelSize(TextStyle::title2) + 4;
        setFixedSize(side, side);
    }

    qreal scale() const { return m_scale; }
    void setScale(qreal scale)
    {
        m_scale = scale;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal scale = std::max(0.0, m_scale);
        painter.setOpacity(std::min(1.0, scale));
        painter.translate(width() / 2.0, height() / 2.0);
        painter.scale(scale, scale);
        painter.translate(-width() / 2.0, -height() / 2.0);
        painter.drawPixmap(0, 0, symbolPixmap(QStringLiteral("checkmark.circle.fill"), size(),
                                              OndrilaColor::ink.resolved(*this), devicePixelRatioF()));
    }

private:
    qreal m_scale = 1;
};

} // namespace

PermissionRow::PermissionRow(Data data, Callbacks callbacks, QWidget* parent)
    : QWidget(parent)
    , m_data(std::move(data))
    , m_grantChange(*this, standardSpringMotion())
{
    setAccessibleRole(*this, QAccessible::Grouping);
    m_icon = new RowIcon(*this, this);
    m_title = new TextLabel({.text = TextStyle::body, .weight = QFont::DemiBold}, this);
    m_badge = new CapsuleLabel({.text = TextStyle::caption,
                                .weight = QFont::Medium,
                                .horizontalPadding = 6,
                                .verticalPadding = 1,
                                .textColor = [](const QPalette& palette) { return foreground(palette, ForegroundStyle::secondary); },
                                .fill = [](const QPalette& palette) { return OndrilaColor::fill.resolved(appearanceOf(palette)); }},
                               PermissionsStepTexts::recommended(), this);
    m_detail = new TextLabel({.text = TextStyle::callout, .weight = std::nullopt, .foreground = ForegroundStyle::secondary, .wraps = true}, this);
    m_action = new OndrilaButton({.title = m_data.actionTitle, .symbol = {}, .style = ButtonStyle::secondary}, this);
    m_check = new CheckMark(this);
    connect(m_action, &QAbstractButton::clicked, this, [action = std::move(callbacks.action)] { action(); });

    auto* titleLine = new QHBoxLayout;
    titleLine->setSpacing(8);
    titleLine->addWidget(m_title);
    titleLine->addWidget(m_badge);
    titleLine->addStretch(1);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addLayout(titleLine);
    texts->addWidget(m_detail);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(padding, padding, padding, padding);
    layout->setSpacing(spacing);
    layout->addWidget(m_icon);
    layout->addLayout(texts, 1); // the spacing keeps the control at least 8 away
    layout->addWidget(m_action);
    layout->addWidget(m_check);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The icon and the name stay: they only move with the row's new height.
    m_grantChange.setLiveParts([this] { return std::vector<QWidget*> {m_icon, m_title}; });
    // A check mark coming in grows with the change.
    m_grantChange.setFollower([this](qreal progress) {
        if (m_data.granted)
            static_cast<CheckMark*>(m_check)->setScale(std::max(CheckMark::smallest, progress));
    });
    apply();
}

void PermissionRow::setData(Data data)
{
    const bool grantChanged = data.granted != m_data.granted;
    m_data = std::move(data);
    if (!grantChanged) {
        apply();
        return;
    }
    m_grantChange.change([this] { apply(); });
    if (m_data.granted && m_grantChange.isRunning())
        static_cast<CheckMark*>(m_check)->setScale(CheckMark::smallest);
}

qreal PermissionRow::checkMarkScale() const
{
    return static_cast<const CheckMark*>(m_check)->scale();
}

void PermissionRow::apply()
{
    m_title->setText(m_data.title);
    m_detail->setText(m_data.detail);
    m_badge->setVisible(m_data.recommended && !m_data.granted);
    m_action->setData({.title = m_data.actionTitle, .symbol = {}, .style = ButtonStyle::secondary});
    m_action->setAccessibleName(m_data.actionTitle);
    m_action->setAccessibleDescription(m_data.title);
    m_action->setVisible(!m_data.granted);
    m_check->setVisible(m_data.granted);
    static_cast<CheckMark*>(m_check)->setScale(1);
    setAccessibleName(m_data.title);
    setAccessibleDescription(m_data.detail);
    m_icon->update();
}

void PermissionRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(RoundedShape::rounded(cornerRadius).path(rect()), OndrilaColor::fill.resolved(*this));
}

} // namespace ondrila
