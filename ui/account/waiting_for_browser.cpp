#include "ui/account/waiting_for_browser.h"

#include "ui/account/sign_in_texts.h"
#include "ui/design/ondrila_button.h"
#include "ui/design/plain_button.h"
#include "ui/design/text_label.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace ondrila {

WaitingForBrowser::WaitingForBrowser(Data data, Callbacks callbacks, QWidget* parent)
    : QWidget(parent)
    , m_text(new TextLabel({.text = TextStyle::callout, .weight = {}, .foreground = ForegroundStyle::secondary, .wraps = true}, this))
    , m_actions(new QWidget(this))
{
    auto* reopen = new OndrilaButton({SignInTexts::reopen(), {}, ButtonStyle::link}, m_actions);
    reopen->setFont(textFont(reopen->font(), TextStyle::callout));
    m_reopen = reopen;
    auto* cancel = new PlainButton(SignInTexts::cancel(), {}, m_actions);
    cancel->setFont(textFont(cancel->font(), TextStyle::callout));
    m_cancel = cancel;
    connect(m_reopen, &QAbstractButton::clicked, this, [reopen = std::move(callbacks.reopen)] {
        if (reopen)
            reopen();
    });
    connect(m_cancel, &QAbstractButton::clicked, this, [cancel = std::move(callbacks.cancel)] {
        if (cancel)
            cancel();
    });

    auto* actions = new QHBoxLayout(m_actions);
    actions->setContentsMargins(0, 0, 0, 0);
    actions->setSpacing(actionSpacing);
    actions->addWidget(m_reopen, 0, Qt::AlignVCenter);
    actions->addWidget(m_cancel, 0, Qt::AlignVCenter);
    actions->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    layout->addWidget(m_text);
    layout->addWidget(m_actions);
    setData(data);
}

void WaitingForBrowser::setData(Data data)
{
    const QString text = data.isWorking ? SignInTexts::signingYouIn() : SignInTexts::finishInBrowser(data.provider);
    m_text->setText(text);
    setAccessibleName(text);
    m_actions->setEnabled(!data.isWorking);
}

QString WaitingForBrowser::text() const
{
    return m_text->text();
}

} // namespace ondrila
