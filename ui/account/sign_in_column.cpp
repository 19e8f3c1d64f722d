#include "ui/account/sign_in_column.h"

#include "ui/account/ondrila_mark.h"
#include "ui/account/sign_in_texts.h"
#include "ui/design/text_label.h"

#include <QVBoxLayout>

namespace ondrila {

namespace {

constexpr int markGap = 24;
constexpr int titleGap = 8;
constexpr int subtitleGap = 32;

// The greeting in the display style: semibold at titleSize, tracked in by 2.5 %.
QLabel* makeTitle(QWidget* parent)
{
    auto* title = new TextLabel({.text = TextStyle::title3, .weight = QFont::DemiBold, .wraps = true}, parent);
    QFont font = title->font();
    font.setPixelSize(SignInColumn::titleSize);
    font.setLetterSpacing(QFont::AbsoluteSpacing, -0.025 * SignInColumn::titleSize);
    title->setFont(font);
    return title;
}

} // namespace

SignInColumn::SignInColumn(Data data, SignInButtons::Callbacks callbacks, QWidget* parent)
    : QWidget(parent)
    , m_title(makeTitle(this))
    , m_buttons(new SignInButtons(data.buttons, std::move(callbacks), maxWidth, this))
{
    setMaximumWidth(maxWidth);
    auto* subtitle = new TextLabel({.text = TextStyle::title3, .weight = {}, .foreground = ForegroundStyle::secondary, .wraps = true},
                                   SignInTexts::subtitle(), this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new OndrilaMark(markSize, this), 0, Qt::AlignLeft);
    layout->addSpacing(markGap);
    layout->addWidget(m_title);
    layout->addSpacing(titleGap);
    layout->addWidget(subtitle);
    layout->addSpacing(subtitleGap);
    layout->addWidget(m_buttons);
    setData(std::move(data));
}

void SignInColumn::setData(Data data)
{
    m_title->setText(SignInTexts::title(data.standalone));
    m_title->setAccessibleName(m_title->text());
    m_buttons->setData(std::move(data.buttons));
}

QString SignInColumn::title() const
{
    return m_title->text();
}

} // namespace ondrila
