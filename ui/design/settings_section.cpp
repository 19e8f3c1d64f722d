#include "ui/design/settings_section.h"

#include "ui/design/ondrila_color.h"
#include "ui/design/rounded_shape.h"
#include "ui/design/text_label.h"

#include <QBoxLayout>
#include <QEvent>
#include <QPainter>

#include <algorithm>

namespace ondrila {

namespace {

// The card behind the rows: filled with the card colour, outlined inside its edge.
class SettingsCard : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        const Appearance appearance = appearanceOf(*this);
        const RoundedShape shape = RoundedShape::rounded(SettingsSection::cornerRadius);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(shape.path(QRectF(rect())), OndrilaColor::card.resolved(appearance));
        strokeInside(painter, shape, QRectF(rect()), OndrilaColor::stroke.resolved(appearance));
    }
};

// A hairline between two rows, as wide as the card less its inset on each side.
class SettingsDivider : public QWidget {
public:
    explicit SettingsDivider(QWidget* parent)
        : QWidget(parent)
    {
        setFixedHeight(1);
    }

    QRect line() const { return rect().adjusted(SettingsSection::dividerInset, 0, -SettingsSection::dividerInset, 0); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter(this).fillRect(line(), OndrilaColor::stroke.resolved(appearanceOf(*this)));
    }
};

} // namespace

SettingsSection::SettingsSection(Data data, std::vector<QWidget*> rows, QWidget* parent)
    : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);

    m_title = new TextLabel({TextStyle::headline, QFont::Medium, ForegroundStyle::primary, true}, this);
    column->addWidget(m_title);

    m_card = new SettingsCard(this);
    m_cardLayout = new QVBoxLayout(m_card);
    m_cardLayout->setContentsMargins(0, 0, 0, 0);
    m_cardLayout->setSpacing(0);
    column->addWidget(m_card);

    m_footer = new TextLabel({TextStyle::callout, {}, ForegroundStyle::secondary, true}, this);
    m_footer->setContentsMargins(footerPadding, 0, footerPadding, 0);
    column->addWidget(m_footer);

    setData(std::move(data));
    setRows(std::move(rows));
}

void SettingsSection::setData(Data data)
{
    m_data = std::move(data);
    m_title->setText(m_data.title.value_or(QString()));
    m_title->setVisible(m_data.title.has_value());
    m_footer->setText(m_data.footer.value_or(QString()));
    m_footer->setVisible(m_data.footer.has_value());
}

void SettingsSection::setRows(std::vector<QWidget*> rows)
{
    for (QWidget* old : m_rows) {
        old->removeEventFilter(this);
        if (std::find(rows.begin(), rows.end(), old) == rows.end()) {
            old->hide();
            old->deleteLater();
        }
    }
    for (QWidget* divider : m_dividers)
        delete divider;
    m_dividers.clear();
    while (m_cardLayout->count() > 0)
        delete m_cardLayout->takeAt(0);

    m_rows = std::move(rows);
    for (QWidget* row : m_rows) {
        row->setParent(m_card);
        row->installEventFilter(this);
        m_cardLayout->addWidget(row);
        auto* divider = new SettingsDivider(m_card);
        m_cardLayout->addWidget(divider);
        m_dividers.push_back(divider);
    }
    updateDividers();
}

std::vector<QRect> SettingsSection::dividerRects() const
{
    std::vector<QRect> rects;
    for (QWidget* divider : m_dividers) {
        if (!divider->isHidden()) {
            const QRect line = static_cast<SettingsDivider*>(divider)->line();
            rects.push_back(line.translated(divider->mapTo(this, QPoint(0, 0))));
        }
    }
    return rects;
}

void SettingsSection::updateDividers()
{
    // A divider shows after a shown row when a shown row follows it.
    bool laterShown = false;
    for (std::size_t i = m_rows.size(); i-- > 0;) {
        const bool shown = !m_rows[i]->isHidden();
        m_dividers[i]->setVisible(shown && laterShown);
        laterShown = laterShown || shown;
    }
}

bool SettingsSection::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent)
        updateDividers();
    return QWidget::eventFilter(watched, event);
}

} // namespace ondrila
