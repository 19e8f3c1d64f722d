#include "ui/design/key_combo.h"

#include "ui/design/key_cap.h"
#include "ui/design/text_label.h"

#include <QBoxLayout>

namespace ondrila {

KeyCombo::KeyCombo(Data data, QWidget* parent)
    : QWidget(parent)
    , m_row(new QHBoxLayout(this))
{
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_row->setContentsMargins(0, 0, 0, 0);
    m_row->setSpacing(spacing);
    m_data = std::move(data);
    rebuild();
}

void KeyCombo::setData(Data data)
{
    const bool sameKeys = data.keys == m_data.keys;
    m_data = std::move(data);
    if (!sameKeys) {
        rebuild();
        return;
    }
    for (KeyCap* cap : m_caps)
        cap->setData({cap->data().label, m_data.isActive, m_data.theme, KeyCap::Size::regular});
}

void KeyCombo::rebuild()
{
    for (QWidget* widget : m_caps)
        delete widget;
    for (QWidget* widget : m_joiners)
        delete widget;
    m_caps.clear();
    m_joiners.clear();
    for (const QString& key : m_data.keys) {
        if (!m_caps.empty()) {
            auto* plus = new TextLabel({TextStyle::callout, {}, ForegroundStyle::tertiary, false},
                                       QStringLiteral("+"), this);
            plus->setAccessibleName(QStringLiteral("+"));
            m_row->addWidget(plus, 0, Qt::AlignVCenter);
            m_joiners.push_back(plus);
        }
        auto* cap = new KeyCap({key, m_data.isActive, m_data.theme, KeyCap::Size::regular}, this);
        m_row->addWidget(cap, 0, Qt::AlignVCenter);
        m_caps.push_back(cap);
    }
    updateGeometry();
}

} // namespace ondrila
