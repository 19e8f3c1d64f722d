#include "ui/design/glass_card.h"

#include "ui/design/glass_look.h"
#include "ui/design/rounded_shape.h"
#include "ui/design/view_environment.h"

#include <QBoxLayout>
#include <QPainter>

namespace ondrila {

GlassCard::GlassCard(int padding, QWidget* content, QWidget* parent)
    : QWidget(parent)
    , m_content(content)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(padding, padding, padding, padding);
    box->setSpacing(0);
    box->addWidget(m_content);
}

void GlassCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintGlass(painter, RoundedShape::rounded(cornerRadius), QRectF(rect()),
               glassPaint(glassLook(viewEnvironment(*this)), appearanceOf(*this)));
}

} // namespace ondrila
