#include "ui/account/sign_in_column.h"

#include "ui/account/ondrila_mark.h"
#include "ui/account/sign_in_texts.h"
#include "ui/design/display_title.h"
#include "ui/design/ondrila_color.h"
#include "ui/design/text_label.h"

#include <QVBoxLayout>

namespace ondrila {

namespace {

constexpr int markGap = 24;
constexpr int titleGap = 8;
constexpr int subtitleGap = 32;

} // namespace

SignInColumn::SignInColumn(Data data, SignInButtons::Callbacks callbacks, QWidget* parent)
    : QWidget(parent)
    , m_title(new DisplayTitle({SignInTexts::title(data.standalone), std::nullopt, std::nullopt, OndrilaColor::ink, titleSize},
                               this))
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
    m_title->setData({SignInTexts::title(data.standalone), std::nullopt, std::nullopt, OndrilaColor::ink, titleSize});
    m_buttons->setData(std::move(data.buttons));
}

QString SignInColumn::title() const
{
    return m_title->data().lead;
}

} // namespace ondrila
