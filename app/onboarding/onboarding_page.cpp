#include "app/onboarding/onboarding_page.h"

#include "app/onboarding/stage_canvas.h"
#include "ui/design/plain_button.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QShortcut>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace ondrila {

int OnboardingPage::columnWidth(int width)
{
    return std::clamp(int(std::lround(columnShare * width)), minimumColumnWidth, maximumColumnWidth);
}

int OnboardingPage::contentMinimumHeight(int height)
{
    return std::max(0, height - contentHeightReserve);
}

OnboardingPage::OnboardingPage(Parts parts, QWidget* parent)
    : QWidget(parent)
    , m_column(new QWidget(this))
    , m_scroll(new QScrollArea(m_column))
    , m_scrolled(new QWidget)
    , m_stage(new StageCanvas(parts.stageTint, parts.stage, this))
{
    // The content, padded back to the column's width and centred in at least the free height,
    // which a spacer beside it holds open; taller content scrolls.
    auto* row = new QHBoxLayout(m_scrolled);
    row->setContentsMargins(scrollOverhang, 0, scrollOverhang, 0);
    row->setSpacing(0);
    auto* scrolled = new QVBoxLayout;
    row->addLayout(scrolled, 1);
    m_freeHeight = new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    row->addItem(m_freeHeight);
    scrolled->addStretch(1);
    if (parts.content)
        scrolled->addWidget(parts.content);
    scrolled->addStretch(1);
    m_scroll->setWidget(m_scrolled);
    m_scrolled->setAutoFillBackground(false); // setWidget turned it on
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_scroll->setAutoFillBackground(false);

    auto* bottomRow = new QWidget(m_column);
    bottomRow->setFixedHeight(bottomRowHeight);
    auto* bottom = new QHBoxLayout(bottomRow);
    bottom->setContentsMargins(scrollOverhang, 0, scrollOverhang, 0);
    bottom->setSpacing(bottomRowSpacing);
    if (parts.onBack) {
        m_back = new PlainButton(QStringLiteral("Back"), QStringLiteral("arrow.left"), bottomRow);
        connect(m_back, &QAbstractButton::clicked, this, [onBack = parts.onBack] { onBack(); });
        auto* shortcut = new QShortcut(QKeySequence::Back, this);
        connect(shortcut, &QShortcut::activated, this, [onBack = parts.onBack] { onBack(); });
        bottom->addWidget(m_back);
    }
    bottom->addStretch(1);
    if (parts.footer)
        bottom->addWidget(parts.footer);

    auto* column = new QVBoxLayout(m_column);
    column->setContentsMargins(columnPadding.left() - scrollOverhang, columnPadding.top(),
                               columnPadding.right() - scrollOverhang, columnPadding.bottom());
    column->setSpacing(0);
    column->addWidget(m_scroll, 1);
    column->addSpacing(bottomRowGap);
    column->addWidget(bottomRow);

    setAutoFillBackground(true); // the window's colour behind the column
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_column);
    auto* stageHolder = new QVBoxLayout;
    stageHolder->setContentsMargins(stagePadding, stagePadding, stagePadding, stagePadding);
    stageHolder->addWidget(m_stage);
    layout->addLayout(stageHolder, 1);
    m_column->setFixedWidth(columnWidth(width()));
}

void OnboardingPage::resizeEvent(QResizeEvent* event)
{
    m_column->setFixedWidth(columnWidth(width()));
    m_freeHeight->changeSize(0, contentMinimumHeight(height()), QSizePolicy::Fixed, QSizePolicy::Minimum);
    m_scrolled->layout()->invalidate();
    QWidget::resizeEvent(event);
}

} // namespace ondrila
