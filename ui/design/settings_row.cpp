#include "ui/design/settings_row.h"

#include "ui/design/text_label.h"

#include <QBoxLayout>

namespace ondrila {

SettingsRow::SettingsRow(Data data, QWidget* control, QWidget* parent)
    : QWidget(parent)
    , m_control(control)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(horizontalPadding, verticalPadding, horizontalPadding, verticalPadding);
    row->setSpacing(controlSpacing);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(textSpacing);
    m_title = new TextLabel({TextStyle::body, QFont::Medium, ForegroundStyle::primary, true}, this);
    texts->addWidget(m_title);
    m_description = new TextLabel({TextStyle::callout, {}, ForegroundStyle::secondary, true}, this);
    texts->addWidget(m_description);
    row->addLayout(texts, 1);

    if (m_control) {
        m_control->setParent(this);
        row->addWidget(m_control, 0, Qt::AlignRight | Qt::AlignVCenter);
    }
    setData(std::move(data));
}

void SettingsRow::setData(Data data)
{
    const QString oldTitle = m_data.title;
    m_data = std::move(data);
    m_title->setText(m_data.title);
    m_description->setText(m_data.description.value_or(QString()));
    m_description->setVisible(m_data.description.has_value());
    if (m_control && (m_control->accessibleName().isEmpty() || m_control->accessibleName() == oldTitle))
        m_control->setAccessibleName(m_data.title);
}

} // namespace ondrila
