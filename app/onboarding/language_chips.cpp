#include "app/onboarding/language_chips.h"

#include "app/shell/app_settings.h"
#include "ui/design/flow_layout.h"
#include "ui/design/focus_ring.h"
#include "ui/design/ondrila_color.h"
#include "ui/design/removable_chip.h"
#include "ui/design/rounded_shape.h"
#include "ui/design/symbol_icon.h"
#include "ui/design/text_label.h"

#include <QBoxLayout>
#include <QMenu>
#include <QPainter>

#include <cmath>

namespace ondrila {

QString LanguageChipsTexts::title()
{
    return QStringLiteral("Languages you speak");
}

QString LanguageChipsTexts::limit()
{
    return QStringLiteral("Ondrila follows along when you switch mid-sentence. Up to %1; fewer is more accurate.")
        .arg(SpeechLanguages::maxSelected);
}

QString LanguageChipsTexts::add()
{
    return QStringLiteral("Add");
}

QString LanguageChipsTexts::detect()
{
    return QStringLiteral("Detect from this computer");
}

namespace {

// "Add" with a plus, drawn as an outlined capsule; a click opens its menu under it.
class AddMenuButton : public QAbstractButton {
public:
    static constexpr int horizontalPadding = RemovableChip::horizontalPadding;
    static constexpr int verticalPadding = RemovableChip::verticalPadding;
    static constexpr int iconSpacing = 4;

    AddMenuButton(QMenu* menu, QWidget* parent)
        : QAbstractButton(parent)
        , m_menu(menu)
    {
        setText(LanguageChipsTexts::add());
        setAccessibleName(LanguageChipsTexts::add());
        setFont(textFont(font(), TextStyle::callout, QFont::Medium));
        setFocusPolicy(Qt::TabFocus);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        connect(this, &QAbstractButton::clicked, this, [this] { m_menu->popup(mapToGlobal(rect().bottomLeft())); });
    }

    QSize sizeHint() const override
    {
        const QFontMetricsF metrics(font());
        const qreal width = iconSize() + iconSpacing + metrics.horizontalAdvance(text());
        return QSize(int(std::ceil(width)) + 2 * horizontalPadding, int(std::ceil(metrics.height())) + 2 * verticalPadding);
    }

protected:
    bool hitButton(const QPoint& pos) const override
    {
        return RoundedShape::capsule().path(QRectF(rect())).contains(QPointF(pos) + QPointF(0.5, 0.5));
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        const QRectF bounds(rect());
        if (isDown())
            painter.fillPath(RoundedShape::capsule().path(bounds), OndrilaColor::fillPressed.resolved(*this));
        strokeInside(painter, RoundedShape::capsule(), bounds, OndrilaColor::stroke.resolved(*this));
        paintFocusRing(painter, *this, RoundedShape::capsule(), bounds);

        const QColor color = foreground(palette(), ForegroundStyle::primary);
        const int icon = iconSize();
        painter.drawPixmap(QPointF(horizontalPadding, (height() - icon) / 2.0),
                           symbolPixmap(QStringLiteral("plus"), QSize(icon, icon), color, devicePixelRatioF()));
        const qreal left = horizontalPadding + icon + iconSpacing;
        painter.setFont(font());
        painter.setPen(color);
        painter.drawText(QRectF(left, 0, width() - left, height()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         text());
    }

private:
    int iconSize() const { return textPixelSize(TextStyle::callout); }

    QMenu* m_menu;
};

} // namespace

LanguageChips::LanguageChips(QStringList languages, Callbacks callbacks, QWidget* parent)
    : QWidget(parent)
    , m_callbacks(std::move(callbacks))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    column->addWidget(new TextLabel({TextStyle::body, QFont::DemiBold, ForegroundStyle::primary, false}, LanguageChipsTexts::title(), this));
    column->addWidget(
        new TextLabel({TextStyle::callout, {}, ForegroundStyle::secondary, true}, LanguageChipsTexts::limit(), this));

    auto* chipArea = new QWidget(this);
    m_flow = new FlowLayout(spacing, spacing, chipArea);
    m_flow->setContentsMargins(0, 0, 0, 0);
    column->addWidget(chipArea);

    m_menu = new QMenu(this);
    m_addButton = new AddMenuButton(m_menu, chipArea);
    setLanguages(std::move(languages));
}

void LanguageChips::setLanguages(QStringList languages)
{
    if (languages == m_languages && !m_chips.empty())
        return;
    m_languages = std::move(languages);
    rebuild();
}

QStringList LanguageChips::removing(const QStringList& languages, const QString& code)
{
    QStringList kept = languages;
    kept.removeAll(code);
    return SpeechLanguages::normalized(kept);
}

QStringList LanguageChips::adding(const QStringList& languages, const QString& code)
{
    return SpeechLanguages::normalized(languages + QStringList {code});
}

QList<SpeechLanguages::Language> LanguageChips::addable(const QStringList& languages)
{
    QList<SpeechLanguages::Language> offered;
    for (const SpeechLanguages::Language& language : SpeechLanguages::all()) {
        if (!languages.contains(language.code))
            offered.append(language);
    }
    return offered;
}

void LanguageChips::rebuild()
{
    // An edit arrives from a chip's button or a menu item, which must outlive its own signal.
    for (RemovableChip* chip : m_chips) {
        m_flow->removeWidget(chip);
        chip->hide();
        chip->deleteLater();
    }
    m_chips.clear();
    m_flow->removeWidget(m_addButton);

    QWidget* area = m_addButton->parentWidget();
    const bool removable = m_languages.size() >= 2;
    for (const QString& code : m_languages) {
        auto* chip = new RemovableChip({SpeechLanguages::name(code), removable},
                                       [this, code] { change(removing(m_languages, code)); }, area);
        m_flow->addWidget(chip);
        chip->show();
        m_chips.push_back(chip);
    }
    m_flow->addWidget(m_addButton);
    m_addButton->setVisible(m_languages.size() < SpeechLanguages::maxSelected);

    for (QAction* old : m_menu->actions()) {
        m_menu->removeAction(old);
        old->deleteLater();
    }
    for (const SpeechLanguages::Language& language : addable(m_languages)) {
        QAction* item = m_menu->addAction(language.name);
        const QString code = language.code;
        connect(item, &QAction::triggered, this, [this, code] { change(adding(m_languages, code)); });
    }
    m_menu->addSeparator();
    QAction* detect = m_menu->addAction(LanguageChipsTexts::detect());
    connect(detect, &QAction::triggered, this, [this] {
        if (m_callbacks.detectedLanguages)
            change(m_callbacks.detectedLanguages());
    });
}

void LanguageChips::change(const QStringList& languages)
{
    if (m_callbacks.onChange)
        m_callbacks.onChange(languages);
}

LanguageChips* languageChips(AppSettings& settings, QWidget* parent)
{
    auto* chips = new LanguageChips(settings.languages(),
                                    {.onChange = [&settings](const QStringList& codes) { settings.setLanguages(codes); },
                                     .detectedLanguages = [&settings] { return settings.detectedLanguages(); }},
                                    parent);
    QObject::connect(&settings, &AppSettings::languagesChanged, chips,
                     [chips, &settings] { chips->setLanguages(settings.languages()); });
    return chips;
}

} // namespace ondrila
