#include "ui/hud/menu_chip.h"

#include <QMenu>

namespace ondrila {

MenuChip::MenuChip(ActionChipLabel::Data label, QStringList entries,
                   std::function<void(const QString&)> onChoose, QWidget* parent)
    : QAbstractButton(parent)
    , m_label(new ActionChipLabel(std::move(label), this))
    , m_menu(new QMenu(this))
{
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    for (const QString& entry : entries) {
        // An ampersand in a menu text marks a mnemonic unless doubled.
        QAction* action = m_menu->addAction(QString(entry).replace(QLatin1Char('&'), QStringLiteral("&&")));
        action->setData(entry);
        connect(action, &QAction::triggered, this, [onChoose, entry] {
            if (onChoose)
                onChoose(entry);
        });
    }
    connect(this, &QAbstractButton::clicked, this,
            [this] { m_menu->popup(mapToGlobal(QPoint(0, height()))); });
}

QStringList MenuChip::entries() const
{
    QStringList result;
    for (const QAction* action : m_menu->actions())
        result.append(action->data().toString());
    return result;
}

QSize MenuChip::sizeHint() const
{
    return m_label->sizeHint();
}

QSize MenuChip::minimumSizeHint() const
{
    return m_label->minimumSizeHint();
}

void MenuChip::paintEvent(QPaintEvent*)
{
    // The label draws the whole chip.
}

void MenuChip::resizeEvent(QResizeEvent* event)
{
    QAbstractButton::resizeEvent(event);
    m_label->setGeometry(rect());
}

} // namespace ondrila
