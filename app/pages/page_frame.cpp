#include "app/pages/page_frame.h"

#include "ui/design/text_label.h"

#include <QBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QScrollArea>

namespace ondrila {

PageFrame PageFrame::make(QWidget& page)
{
    auto* outer = new QVBoxLayout(&page);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(&page);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    outer->addWidget(scroll);

    auto* content = new QWidget;
    content->setAutoFillBackground(false);
    auto* centred = new QHBoxLayout(content);
    centred->setContentsMargins(0, 0, 0, 0);
    auto* column = new QWidget(content);
    column->setMaximumWidth(maxColumnWidth + 2 * horizontalPadding);
    centred->addStretch(0);
    centred->addWidget(column, 1);
    centred->addStretch(0);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(horizontalPadding, verticalPadding, horizontalPadding, verticalPadding);
    layout->setSpacing(sectionSpacing);
    scroll->setWidget(content);
    return {content, column, layout};
}

QVBoxLayout* PageFrame::titles(const QString& title, const QString& subtitle, QWidget* parent)
{
    auto* titles = new QVBoxLayout;
    titles->setSpacing(4);
    auto* heading = new TextLabel({TextStyle::body, QFont::Medium, ForegroundStyle::primary, false}, title, parent);
    QFont large = heading->font();
    large.setPixelSize(titleSize);
    heading->setFont(large);
    titles->addWidget(heading);
    titles->addWidget(new TextLabel({TextStyle::body, {}, ForegroundStyle::secondary, true}, subtitle, parent));
    return titles;
}

QMessageBox* makePageAlert(const QString& title, std::function<void()> onClosed, QWidget* parent)
{
    auto* alert = new QMessageBox(QMessageBox::Warning, title, title, QMessageBox::Ok, parent);
    alert->setTextFormat(Qt::PlainText);
    alert->setWindowModality(Qt::WindowModal);
    QObject::connect(alert, &QMessageBox::finished, parent, std::move(onClosed));
    return alert;
}

void showPageAlert(QMessageBox& alert, const QString& message)
{
    alert.setInformativeText(message);
    if (auto* informative = alert.findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel")))
        informative->setTextFormat(Qt::PlainText);
    if (!alert.isVisible())
        alert.open();
}

} // namespace ondrila
