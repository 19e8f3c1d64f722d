#include "app/onboarding/allow_guide.h"

#include "app/onboarding/permissions_step_texts.h"
#include "app/onboarding/stage_divider.h"
#include "ui/account/symbol_note.h"
#include "ui/design/accessible_role.h"
#include "ui/design/glass_card.h"
#include "ui/design/symbol_icon.h"
#include "ui/design/text_label.h"
#include "ui/design/text_style.h"
#include "ui/hud/accessibility_hidden.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace ondrila {

namespace {

// The step's symbol in the window's colour on a circle of the primary colour.
class GuideSymbol : public QWidget {
public:
    GuideSymbol(QString symbol, QWidget* parent)
        : QWidget(parent)
        , m_symbol(std::move(symbol))
    {
        hideFromAccessibility(*this);
        setFixedSize(AllowGuide::stepSymbolSize, AllowGuide::stepSymbolSize);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor circle = palette().color(QPalette::WindowText);
        circle.setAlphaF(float(AllowGuide::stepCircleOpacity));
        painter.setPen(Qt::NoPen);
        painter.setBrush(circle);
        painter.drawEllipse(rect());
        const int glyph = textPixelSize(TextStyle::callout) + 2;
        painter.drawPixmap(QPointF((width() - glyph) / 2.0, (height() - glyph) / 2.0),
                           symbolPixmap(m_symbol, QSize(glyph, glyph), palette().color(QPalette::Window), devicePixelRatioF()));
    }

private:
    QString m_symbol;
};

// One guide step, read as its title and text.
QWidget* guideStep(const QString& symbol, const QString& title, const QString& text)
{
    auto* step = new QWidget;
    setAccessibleRole(*step, QAccessible::StaticText);
    step->setAccessibleName(title);
    step->setAccessibleDescription(text);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* titleLabel = new TextLabel({.text = TextStyle::body, .weight = QFont::DemiBold}, title);
    auto* textLabel = new TextLabel({.text = TextStyle::callout, .weight = std::nullopt, .foreground = ForegroundStyle::secondary, .wraps = true}, text);
    hideFromAccessibility(*titleLabel);
    hideFromAccessibility(*textLabel);
    texts->addWidget(titleLabel);
    texts->addWidget(textLabel);
    auto* layout = new QHBoxLayout(step);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(AllowGuide::stepSpacing);
    layout->addWidget(new GuideSymbol(symbol, step), 0, Qt::AlignTop);
    layout->addLayout(texts, 1);
    return step;
}

} // namespace

AllowGuide::AllowGuide(QWidget* parent)
    : QWidget(parent)
{
    using Texts = PermissionsStepTexts;
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    column->addWidget(new TextLabel({.text = TextStyle::title3, .weight = QFont::DemiBold}, Texts::guideTitle()));
    column->addWidget(guideStep(QStringLiteral("mic.fill"), Texts::microphone(), Texts::microphoneGuide()));
    column->addWidget(guideStep(QStringLiteral("accessibility"), Texts::accessibility(), Texts::accessibilityGuide()));
    column->addWidget(guideStep(QStringLiteral("keyboard"), Texts::inputMonitoring(), Texts::inputMonitoringGuide()));
    column->addWidget(new StageDivider(1, content));
    column->addWidget(new SymbolNote({.symbol = QStringLiteral("checkmark.circle"), .text = Texts::guideNote(), .color = std::nullopt}));

    auto* card = new GlassCard(padding, content);
    card->setMaximumWidth(maximumWidth);
    card->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(card, 0, Qt::AlignCenter);
}

} // namespace ondrila
