#include "ui/design/change_fade.h"

#include "ui/design/view_environment.h"
#include "ui/hud/accessibility_hidden.h"

#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QWidget>

#include <algorithm>

namespace ondrila {

namespace {

// The widget as it draws itself, on nothing: grab() would lay its window colour under it.
QPixmap pictureOf(QWidget& widget)
{
    QPixmap picture(widget.size() * widget.devicePixelRatioF());
    picture.setDevicePixelRatio(widget.devicePixelRatioF());
    picture.fill(Qt::transparent);
    widget.render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
    return picture;
}

// A part that shows the change itself, and where it lies in the widget.
struct LivePart {
    QPointer<QWidget> widget;
    QPointF place;
};

std::vector<LivePart> livePartsOf(QWidget& target, const std::function<std::vector<QWidget*>()>& parts)
{
    std::vector<LivePart> shown;
    if (parts) {
        for (QWidget* part : parts()) {
            // One with an effect of its own blends with the rest: hiding it would take its effect.
            if (part->isVisibleTo(&target) && !part->graphicsEffect())
                shown.push_back({part, QPointF(part->mapTo(&target, QPoint()))});
        }
    }
    return shown;
}

// The widget without its live parts: each is hidden under a transparent effect meanwhile, which
// leaves the layout and the accessibility bus alone.
QPixmap pictureWithout(QWidget& widget, const std::vector<LivePart>& parts)
{
    for (const LivePart& part : parts) {
        auto* hidden = new QGraphicsOpacityEffect(part.widget);
        hidden->setOpacity(0);
        part.widget->setGraphicsEffect(hidden);
    }
    QPixmap picture = pictureOf(widget);
    for (const LivePart& part : parts)
        part.widget->setGraphicsEffect(nullptr);
    return picture;
}

// The old and the new look blended: each pixel the old one's share plus the new one's, so a pixel
// that is the same in both keeps its colour throughout. Live parts stay out of the blend and are
// drawn over it as they are.
class Curtain : public QWidget {
public:
    // The old look with its live parts, shown until there is a new look, and without them.
    Curtain(const QPixmap& old, const QPixmap& oldWithoutLive, QWidget* parent)
        : QWidget(parent)
        , m_old(old)
        , m_oldWithoutLive(oldWithoutLive)
    {
        hideFromAccessibility(*this);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_TranslucentBackground);
    }

    bool hasNew() const { return !m_new.isNull(); }
    // The new look without its live parts.
    void setNew(const QPixmap& picture, const std::vector<LivePart>& live)
    {
        m_new = picture;
        m_live = live;
    }

    void setProgress(qreal progress)
    {
        m_progress = std::clamp(progress, 0.0, 1.0);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.drawImage(0, 0, blend());
        // Drawn as they are now: they may have moved on since the new look was taken.
        for (const LivePart& part : m_live) {
            if (part.widget)
                painter.drawPixmap(part.place, pictureOf(*part.widget));
        }
    }

private:
    QImage faded(const QPixmap& picture, qreal opacity) const
    {
        QImage image(size() * devicePixelRatioF(), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(devicePixelRatioF());
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setOpacity(opacity);
        painter.drawPixmap(0, 0, picture);
        painter.end();
        return image;
    }

    // Each picture is faded on its own before they are added: adding with an opacity would
    // saturate the coverage before weighing it.
    QImage blend() const
    {
        if (!hasNew())
            return faded(m_old, 1);
        QImage image = faded(m_oldWithoutLive, 1 - m_progress);
        QPainter painter(&image);
        painter.setCompositionMode(QPainter::CompositionMode_Plus);
        painter.drawImage(0, 0, faded(m_new, m_progress));
        painter.end();
        return image;
    }

    QPixmap m_old;
    QPixmap m_oldWithoutLive;
    QPixmap m_new;
    std::vector<LivePart> m_live;
    qreal m_progress = 0;
};

} // namespace

ChangeFade::ChangeFade(QWidget& target, const Motion& motion)
    : m_target(target)
{
    m_animation.setDuration(int(motion.duration.count()));
    m_animation.setEasingCurve(motion.curve);
    m_animation.setStartValue(0.0);
    m_animation.setEndValue(1.0);
    QObject::connect(&m_animation, &QVariantAnimation::valueChanged, &target,
                     [this](const QVariant& value) { step(value.toReal()); });
    QObject::connect(&m_animation, &QVariantAnimation::finished, &target, [this] { finish(); });
}

ChangeFade::~ChangeFade()
{
    m_animation.disconnect();
    m_animation.stop();
    delete m_curtain;
}

void ChangeFade::change(const std::function<void()>& apply)
{
    finish();
    QWidget* parent = m_target.parentWidget();
    // A widget that already fades by itself keeps its own effect and changes at once.
    const bool animated = parent && m_target.isVisible() && !m_target.size().isEmpty() && !m_target.graphicsEffect()
        && !viewEnvironment(m_target).reduceMotion;
    if (!animated) {
        apply();
        return;
    }
    const QPixmap old = pictureOf(m_target);
    const std::vector<LivePart> oldLive = livePartsOf(m_target, m_liveParts);
    m_startPlaces.clear();
    for (const LivePart& part : oldLive)
        m_startPlaces.emplace_back(part.widget, part.place);
    auto* curtain = new Curtain(old, oldLive.empty() ? old : pictureWithout(m_target, oldLive), parent);
    m_curtain = curtain;
    apply();
    curtain->setGeometry(QRect(m_target.pos(), m_target.size()));
    curtain->show();
    curtain->raise();
    m_effect = new QGraphicsOpacityEffect(&m_target);
    m_effect->setOpacity(0);
    m_target.setGraphicsEffect(m_effect);
    m_animation.start();
}

void ChangeFade::step(qreal progress)
{
    auto* curtain = static_cast<Curtain*>(m_curtain.data());
    if (!curtain)
        return;
    if (m_follow)
        m_follow(progress);
    // The new look is taken afresh at each step after the start: parts made by the change show
    // and take their places only once the event loop has run, and parts that move by themselves
    // (a note rising in, the fade of a part inside) go on moving under the blend.
    if (m_animation.currentTime() > 0 && m_effect) {
        m_effect->setEnabled(false);
        std::vector<LivePart> live = livePartsOf(m_target, m_liveParts);
        const QPixmap picture = pictureWithout(m_target, live);
        // A part there before the change slides from where it was.
        for (LivePart& part : live) {
            const auto before = std::find_if(m_startPlaces.begin(), m_startPlaces.end(),
                                             [&](const auto& start) { return start.first == part.widget; });
            if (before != m_startPlaces.end())
                part.place = before->second + (part.place - before->second) * progress;
        }
        m_effect->setEnabled(true);
        const QSize size = curtain->size().expandedTo(m_target.size());
        curtain->setGeometry(QRect(curtain->pos(), size));
        curtain->setNew(picture, live);
    }
    curtain->setProgress(progress);
}

void ChangeFade::setFollower(std::function<void(qreal)> follow)
{
    m_follow = std::move(follow);
}

void ChangeFade::setLiveParts(std::function<std::vector<QWidget*>()> parts)
{
    m_liveParts = std::move(parts);
}

void ChangeFade::finish()
{
    m_animation.stop();
    delete m_curtain;
    if (m_effect)
        m_target.setGraphicsEffect(nullptr); // deletes it
}

} // namespace ondrila
