#include "ui/design/action_illustration.h"

#include "ui/design/action_theme.h"
#include "ui/design/ondrila_color.h"
#include "ui/design/rounded_shape.h"
#include "ui/design/symbol_icon.h"
#include "ui/design/text_label.h"
#include "ui/hud/action_chip_label.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QTextDocument>

#include <cmath>
#include <functional>
#include <variant>

namespace ondrila {

namespace {

QString cssColor(const QColor& color)
{
    return QStringLiteral("rgba(%1,%2,%3,%4)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(color.alpha());
}

// Text made of runs, each with its own colour, weight and strike-through, wrapping within its
// width; its ideal width is the whole text on one line.
class RunsLabel : public QLabel {
public:
    RunsLabel(std::vector<IllustrationRun> runs, TextStyle style, std::optional<QFont::Weight> weight, bool italic,
              ForegroundStyle foreground, QWidget* parent)
        : QLabel(parent)
        , m_runs(std::move(runs))
        , m_foreground(foreground)
    {
        QFont shown = textFont(font(), style, weight);
        shown.setItalic(italic);
        setFont(shown);
        setTextFormat(Qt::RichText);
        setWordWrap(true);
        setAlignment(Qt::AlignLeft | Qt::AlignTop);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
        rebuild();
    }

    QSize sizeHint() const override
    {
        QTextDocument document;
        document.setDocumentMargin(0);
        document.setDefaultFont(font());
        document.setHtml(text());
        const int width = int(std::ceil(document.idealWidth()));
        return QSize(width, heightForWidth(width));
    }

protected:
    void changeEvent(QEvent* event) override
    {
        QLabel::changeEvent(event);
        if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ParentChange)
            rebuild();
    }

private:
    void rebuild()
    {
        // The colours come from the inherited text colour and the current appearance.
        const QPalette inherited = parentWidget() ? parentWidget()->palette() : palette();
        const Appearance appearance = appearanceOf(inherited);
        QString html;
        for (const IllustrationRun& run : m_runs) {
            const QColor color = run.color ? run.color->resolved(appearance)
                                           : foreground(inherited, run.foreground.value_or(m_foreground));
            QString style = QStringLiteral("color:%1;").arg(cssColor(color));
            if (run.struck)
                style += QStringLiteral("text-decoration:line-through;");
            if (run.bold)
                style += QStringLiteral("font-weight:700;");
            html += QStringLiteral("<span style=\"%1\">%2</span>").arg(style, run.text.toHtmlEscaped());
        }
        // Keeps the spaces at the ends of the runs.
        html = QStringLiteral("<span style=\"white-space:pre-wrap;\">") + html + QStringLiteral("</span>");
        if (html != text())
            setText(html);
    }

    std::vector<IllustrationRun> m_runs;
    ForegroundStyle m_foreground;
};

// A symbol in a foreground style of the text colour, or in a colour of its own.
class SymbolGlyph : public QWidget {
public:
    SymbolGlyph(QString symbol, int size, std::variant<ForegroundStyle, DynamicColor> color, QWidget* parent)
        : QWidget(parent)
        , m_symbol(std::move(symbol))
        , m_size(size)
        , m_color(color)
    {
        setFixedSize(size, size);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const QColor color = std::holds_alternative<ForegroundStyle>(m_color)
                                 ? foreground(palette(), std::get<ForegroundStyle>(m_color))
                                 : std::get<DynamicColor>(m_color).resolved(*this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(0, 0, symbolPixmap(m_symbol, QSize(m_size, m_size), color, devicePixelRatioF()));
    }

private:
    QString m_symbol;
    int m_size;
    std::variant<ForegroundStyle, DynamicColor> m_color;
};

// A speech bubble: its content padded on a fill in a rounded rectangle.
class Bubble : public QWidget {
public:
    using Fill = std::function<QColor(const QWidget&)>;

    Bubble(QLayout* content, int horizontal, int vertical, qreal radius, Fill fill, QWidget* parent)
        : QWidget(parent)
        , m_radius(radius)
        , m_fill(std::move(fill))
    {
        setLayout(content);
        content->setContentsMargins(horizontal, vertical, horizontal, vertical);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(RoundedShape::rounded(m_radius).path(QRectF(rect())), m_fill(*this));
    }

private:
    qreal m_radius;
    Fill m_fill;
};

// The window background: a light or dark speech bubble on the tinted stage.
QColor windowBackground(const QWidget& widget)
{
    return widget.palette().color(QPalette::Window);
}

QHBoxLayout* singleRow(QWidget* widget)
{
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    row->addWidget(widget);
    return row;
}

// Two chips side by side when they fit the width, else one over the other, centred.
class ChipStack : public QWidget {
public:
    static constexpr int spacing = 6;

    ChipStack(std::vector<ActionChipLabel*> chips, QWidget* parent)
        : QWidget(parent)
        , m_chips(std::move(chips))
    {
        for (ActionChipLabel* chip : m_chips)
            chip->setParent(this);
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    bool isSideBySide() const { return width() >= rowWidth(); }

    QSize sizeHint() const override { return QSize(rowWidth(), rowHeight()); }
    QSize minimumSizeHint() const override { return QSize(columnWidth(), rowHeight()); }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override
    {
        if (width >= rowWidth())
            return rowHeight();
        int height = -spacing;
        for (const ActionChipLabel* chip : m_chips)
            height += chip->sizeHint().height() + spacing;
        return height;
    }

protected:
    void resizeEvent(QResizeEvent*) override
    {
        if (isSideBySide()) {
            int x = (width() - rowWidth()) / 2;
            for (ActionChipLabel* chip : m_chips) {
                const QSize size = chip->sizeHint();
                chip->setGeometry(x, (height() - size.height()) / 2, size.width(), size.height());
                x += size.width() + spacing;
            }
            return;
        }
        int y = 0;
        for (ActionChipLabel* chip : m_chips) {
            const QSize size = chip->sizeHint();
            const int width = std::min(size.width(), this->width());
            chip->setGeometry((this->width() - width) / 2, y, width, size.height());
            y += size.height() + spacing;
        }
    }

private:
    int rowWidth() const
    {
        int width = -spacing;
        for (const ActionChipLabel* chip : m_chips)
            width += chip->sizeHint().width() + spacing;
        return width;
    }
    int columnWidth() const
    {
        int width = 0;
        for (const ActionChipLabel* chip : m_chips)
            width = std::max(width, chip->sizeHint().width());
        return width;
    }
    int rowHeight() const
    {
        int height = 0;
        for (const ActionChipLabel* chip : m_chips)
            height = std::max(height, chip->sizeHint().height());
        return height;
    }

    std::vector<ActionChipLabel*> m_chips;
};

} // namespace

std::vector<IllustrationRun> ActionIllustration::spokenRuns()
{
    return {
        {QStringLiteral("um, "), ForegroundStyle::tertiary, std::nullopt, true},
        {QStringLiteral("the launch is ")},
        {QStringLiteral("uh, Friday, no wait, "), ForegroundStyle::tertiary, std::nullopt, true},
        {QStringLiteral("Thursday")},
    };
}

QString ActionIllustration::cleanSentence()
{
    return QStringLiteral("The launch is Thursday.");
}

std::vector<IllustrationRun> ActionIllustration::correctedRuns()
{
    return {
        {QStringLiteral("we should ")},
        {QStringLiteral("of"), ForegroundStyle::secondary, std::nullopt, true},
        {QStringLiteral(" have"), std::nullopt, ActionTheme::edit.tint, false, true},
        {QStringLiteral(" gone")},
    };
}

QString ActionIllustration::question()
{
    return QStringLiteral("Thank you, in Japanese?");
}

QString ActionIllustration::answer()
{
    return QStringLiteral("ありがとう");
}

ActionIllustration::ActionIllustration(ActionKind kind, QWidget* parent)
    : QWidget(parent)
    , m_kind(kind)
{
    switch (kind) {
    case ActionKind::dictate:
        buildDictate();
        break;
    case ActionKind::edit:
        buildEdit();
        break;
    case ActionKind::ask:
        buildAsk();
        break;
    }
}

QSize ActionIllustration::sizeHint() const
{
    const QSize hint = QWidget::sizeHint();
    // The Ask picture takes what it is offered, up to its maximum.
    if (m_kind == ActionKind::ask)
        return QSize(askMaxWidth, hint.height());
    return hint;
}

void ActionIllustration::buildDictate()
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 0, 12, 0);
    column->setSpacing(8);

    auto* said = new QHBoxLayout;
    said->setSpacing(6);
    const int symbolSize = textPixelSize(TextStyle::callout) + 1;
    said->addWidget(new SymbolGlyph(ActionTheme::dictate.symbol.toString(), symbolSize, ForegroundStyle::secondary, this),
                    0, Qt::AlignTop);
    said->addWidget(new RunsLabel(spokenRuns(), TextStyle::callout, std::nullopt, true, ForegroundStyle::secondary, this),
                    1);
    column->addLayout(said);
    column->setAlignment(said, Qt::AlignHCenter);

    const int arrowSize = textPixelSize(TextStyle::caption) + 1;
    column->addWidget(new SymbolGlyph(QStringLiteral("arrow.down"), arrowSize, ForegroundStyle::tertiary, this), 0,
                      Qt::AlignHCenter);

    auto* clean = new TextLabel({TextStyle::callout, QFont::Medium}, cleanSentence());
    column->addWidget(new Bubble(singleRow(clean), 12, 8, 8, windowBackground, this), 0, Qt::AlignHCenter);
}

void ActionIllustration::buildEdit()
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    auto* sentence = new RunsLabel(correctedRuns(), TextStyle::callout, std::nullopt, false, ForegroundStyle::primary,
                                   nullptr);
    column->addWidget(new Bubble(singleRow(sentence), 12, 8, 8, windowBackground, this), 0, Qt::AlignHCenter);

    const auto chip = [](const char* title, const char* symbol) {
        return new ActionChipLabel({QString::fromUtf8(title), QString::fromUtf8(symbol), ChipState::idle,
                                    ActionChipLabel::Style::inset, false});
    };
    column->addWidget(new ChipStack({chip("Fix grammar", "checkmark"), chip("Rewrite", "arrow.triangle.2.circlepath")},
                                    this));
}

void ActionIllustration::buildAsk()
{
    setMaximumWidth(askMaxWidth);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    auto* question = new TextLabel({TextStyle::callout}, ActionIllustration::question());
    column->addWidget(new Bubble(singleRow(question), 12, 7, 12, windowBackground, this), 0, Qt::AlignLeft);

    auto* answer = new QHBoxLayout;
    answer->setSpacing(6);
    const int symbolSize = textPixelSize(TextStyle::callout) + 1;
    answer->addWidget(new SymbolGlyph(ActionTheme::ask.symbol.toString(), symbolSize, ActionTheme::ask.tint, nullptr),
                      0, Qt::AlignVCenter);
    answer->addWidget(new TextLabel({TextStyle::callout, QFont::Medium}, ActionIllustration::answer()), 0,
                      Qt::AlignVCenter);
    const auto answerFill = [](const QWidget& bubble) { return ActionTheme::ask.softTint(appearanceOf(bubble)); };
    column->addWidget(new Bubble(answer, 12, 7, 12, answerFill, this), 0, Qt::AlignRight);
}

} // namespace ondrila
