#include "ui/hud/result_card.h"

#include "ui/design/glass_look.h"
#include "ui/design/line_limit.h"
#include "ui/design/ondrila_color.h"
#include "ui/design/ondrila_radius.h"
#include "ui/design/symbol_icon.h"
#include "ui/design/text_style.h"
#include "ui/design/view_environment.h"
#include "ui/hud/hud_control_button.h"
#include "ui/hud/result_card_button.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QShortcut>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>
#include <cmath>

namespace ondrila {

namespace {

constexpr int headerSpacing = 8;
constexpr int footerSpacing = 8;
constexpr qreal overflowTolerance = 1;

// The rounded, filled area behind the text.
class TextArea : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), OndrilaRadius::medium, OndrilaRadius::medium);
        painter.fillPath(shape, OndrilaColor::fill.resolved(appearanceOf(*this)));
    }
};

} // namespace

ResultCard::ResultCard(Data data, Callbacks callbacks, QWidget* parent)
    : QWidget(parent)
    , m_data(std::move(data))
    , m_callbacks(std::move(callbacks))
{
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedWidth(fixedWidth);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(padding, padding, padding, padding);
    column->setSpacing(spacing);

    auto* header = new QHBoxLayout;
    header->setSpacing(headerSpacing);
    m_symbol = new QLabel(this);
    const int symbolSize = textPixelSize(TextStyle::body) + 2;
    m_symbol->setFixedSize(symbolSize, symbolSize);
    header->addWidget(m_symbol, 0, Qt::AlignTop);
    m_title = new QLabel(this);
    m_title->setTextFormat(Qt::PlainText);
    m_title->setWordWrap(true);
    m_title->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_title->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_title->setFont(textFont(font(), TextStyle::callout, QFont::DemiBold));
    // At most two lines: the rest is cut off below the second.
    m_title->setMaximumHeight(linesHeight(m_title->font(), 2));
    header->addWidget(m_title, 1, Qt::AlignTop);
    auto* close = new HUDControlButton(QStringLiteral("xmark"), {std::nullopt, OndrilaColor::fill}, this);
    close->setAccessibleName(tr("Close"));
    connect(close, &QAbstractButton::clicked, this, [this] {
        if (m_callbacks.onClose)
            m_callbacks.onClose();
    });
    header->addWidget(close, 0, Qt::AlignTop);
    column->addLayout(header);

    m_textArea = new TextArea(this);
    auto* textLayout = new QVBoxLayout(m_textArea);
    textLayout->setContentsMargins(textPadding, textPadding, textPadding, textPadding);
    m_text = new QTextEdit(m_textArea);
    m_text->setReadOnly(true);
    m_text->setAcceptRichText(false);
    m_text->setFrameShape(QFrame::NoFrame);
    // Keys stay with the card's shortcuts; the text is still selectable with the mouse.
    m_text->setFocusPolicy(Qt::NoFocus);
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_text->setFont(textFont(font(), TextStyle::body));
    m_text->document()->setDocumentMargin(0);
    m_text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_text->setAutoFillBackground(false);
    m_text->viewport()->setAutoFillBackground(false);
    m_text->setFixedWidth(textWidth);
    textLayout->addWidget(m_text);
    column->addWidget(m_textArea);

    m_footer = new QHBoxLayout;
    m_footer->setSpacing(footerSpacing);
    m_hint = new QLabel(this);
    m_hint->setTextFormat(Qt::PlainText);
    m_hint->setFont(textFont(font(), TextStyle::caption, QFont::Normal));
    m_footer->addWidget(m_hint);
    m_footer->addStretch(1);
    column->addLayout(m_footer);

    m_insertShortcut = new QShortcut(QKeySequence(Qt::Key_Return), this);
    connect(m_insertShortcut, &QShortcut::activated, this, [this] { trigger(Action::insert); });
    m_copyShortcut = new QShortcut(QKeySequence::Copy, this);
    connect(m_copyShortcut, &QShortcut::activated, this, [this] { trigger(Action::copy); });

    setData(m_data);
}

void ResultCard::setData(Data data)
{
    const bool actionsChanged = m_buttons.size() != data.actions.size() || data.actions != m_data.actions;
    m_data = std::move(data);
    m_title->setText(m_data.title);
    m_hint->setText(dismissHint(m_data.dismissKey));
    updateText();
    if (actionsChanged)
        rebuildButtons();
    else
        updateButtons();
    m_insertShortcut->setEnabled(hasAction(Action::insert));
    m_copyShortcut->setEnabled(hasAction(Action::copy));
    applyColors();
    updateGeometry();
}

ResultCard::TextFit ResultCard::fitText(qreal textHeight)
{
    const qreal height = std::min(textHeight, maxTextHeight);
    return {height, textHeight > height + overflowTolerance};
}

QString ResultCard::dismissHint(const QString& dismissKey)
{
    return tr("%1 or Esc to close").arg(dismissKey);
}

void ResultCard::updateText()
{
    if (m_text->toPlainText() != m_data.text)
        m_text->setPlainText(m_data.text);
    QTextDocument measure;
    measure.setDefaultFont(m_text->font());
    measure.setDocumentMargin(0);
    measure.setPlainText(m_data.text);
    measure.setTextWidth(textWidth);
    const TextFit fit = fitText(measure.size().height());
    m_overflows = fit.overflows;
    m_text->setVerticalScrollBarPolicy(m_overflows ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    m_text->setFixedHeight(int(std::ceil(fit.height)));
}

ResultCardButton::Data ResultCard::buttonData(Action action) const
{
    ResultCardButton::Data data = action == Action::insert
        ? ResultCardButton::Data {tr("Insert"), QStringLiteral("arrow.down.to.line")}
        : ResultCardButton::Data {tr("Copy"), QStringLiteral("doc.on.doc")};
    data.style = action == m_data.actions.back() ? ResultCardButton::Style::prominent
                                                 : ResultCardButton::Style::secondary;
    data.theme = m_data.theme;
    return data;
}

void ResultCard::rebuildButtons()
{
    for (ResultCardButton* button : m_buttons)
        delete button;
    m_buttons.clear();
    for (const Action action : m_data.actions) {
        auto* button = new ResultCardButton(buttonData(action), this);
        button->setToolTip(action == Action::insert ? tr("Replace the selection with this")
                                                    : tr("Copy to the clipboard"));
        connect(button, &QAbstractButton::clicked, this, [this, action] { trigger(action); });
        m_footer->addWidget(button);
        m_buttons.push_back(button);
    }
}

void ResultCard::updateButtons()
{
    for (std::size_t i = 0; i < m_buttons.size(); ++i)
        m_buttons[i]->setData(buttonData(m_data.actions[i]));
}

bool ResultCard::hasAction(Action action) const
{
    return std::find(m_data.actions.begin(), m_data.actions.end(), action) != m_data.actions.end();
}

void ResultCard::trigger(Action action)
{
    if (m_callbacks.onAction)
        m_callbacks.onAction(action);
}

QSize ResultCard::sizeHint() const
{
    return QSize(fixedWidth, layout()->hasHeightForWidth() ? layout()->heightForWidth(fixedWidth)
                                                      : layout()->sizeHint().height());
}

void ResultCard::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        applyColors();
}

void ResultCard::applyColors()
{
    QPalette title = m_title->palette();
    title.setColor(QPalette::WindowText, foreground(palette(), ForegroundStyle::secondary));
    m_title->setPalette(title);
    QPalette hint = m_hint->palette();
    hint.setColor(QPalette::WindowText, foreground(palette(), ForegroundStyle::tertiary));
    m_hint->setPalette(hint);
    m_symbol->setPixmap(symbolPixmap(m_data.symbol, m_symbol->size(),
                                     m_data.theme.tint.resolved(*this), devicePixelRatioF()));
}

QPainterPath ResultCard::shape() const
{
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), OndrilaRadius::large, OndrilaRadius::large);
    return path;
}

void ResultCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintGlass(painter, shape(), glassPaint(glassLook(viewEnvironment(*this)), appearanceOf(*this)));
}

} // namespace ondrila
