#include "app/onboarding/microphone_step.h"

#include "app/onboarding/language_chips.h"
#include "app/onboarding/microphone_meter.h"
#include "app/onboarding/microphone_probe.h"
#include "app/onboarding/microphone_step_texts.h"
#include "app/onboarding/onboarding_model.h"
#include "app/onboarding/onboarding_page.h"
#include "app/onboarding/return_key.h"
#include "app/onboarding/stage_divider.h"
#include "app/onboarding/step_column.h"
#include "app/onboarding/success_note.h"
#include "app/shell/app_environment.h"
#include "app/shell/app_settings.h"
#include "ui/account/symbol_note.h"
#include "ui/design/ondrila_button.h"
#include "ui/design/ondrila_color.h"
#include "ui/design/symbol_icon.h"
#include "ui/design/text_label.h"
#include "ui/design/text_style.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace ondrila {

namespace {

constexpr int deviceSymbolSize = 16;
constexpr int deviceSpacing = 8;
constexpr int footerSpacing = 12;

// The microphone symbol in the secondary colour, following the appearance.
class DeviceSymbol : public QLabel {
public:
    explicit DeviceSymbol(QWidget* parent)
        : QLabel(parent)
    {
        setFixedSize(deviceSymbolSize, deviceSymbolSize);
        draw();
    }

protected:
    void changeEvent(QEvent* event) override
    {
        if (event->type() == QEvent::PaletteChange)
            draw();
        QLabel::changeEvent(event);
    }

private:
    void draw()
    {
        setPixmap(symbolPixmap(QStringLiteral("mic.fill"), size(), foreground(palette(), ForegroundStyle::secondary),
                               devicePixelRatioF()));
    }
};

} // namespace

MicrophoneStep::Status MicrophoneStep::status(const std::optional<QString>& failure, bool heardVoice)
{
    if (failure)
        return Status::failed;
    return heardVoice ? Status::heard : Status::waiting;
}

MicrophoneStep::MicrophoneStep(AppEnvironment& environment, OnboardingModel& model, QWidget* parent)
    : MicrophoneStep(environment, model, std::make_unique<MicrophoneProbe>(environment.platform()), parent)
{
}

MicrophoneStep::MicrophoneStep(AppEnvironment& environment, OnboardingModel& model,
                               std::unique_ptr<MicrophoneProbe> probe, QWidget* parent)
    : QWidget(parent)
    , m_environment(environment)
    , m_probe(std::move(probe))
{
    setObjectName(QStringLiteral("microphone"));
    m_meter = new MicrophoneMeter;
    m_page = new OnboardingPage({.stageTint = OndrilaColor::ink,
                                 .onBack = [&model] { model.back(); },
                                 .content = buildContent(),
                                 .stage = m_meter,
                                 .footer = buildFooter(model)},
                                this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_page);

    connect(m_probe.get(), &MicrophoneProbe::changed, this, &MicrophoneStep::follow);
    follow();
}

MicrophoneStep::~MicrophoneStep()
{
    m_probe->stop();
}

QWidget* MicrophoneStep::buildContent()
{
    const StepColumn column = StepColumn::make(MicrophoneStepTexts::eyebrow(), OndrilaColor::ink, MicrophoneStepTexts::titleLead(), MicrophoneStepTexts::titleTail());

    auto* device = new QWidget;
    auto* deviceRow = new QHBoxLayout(device);
    deviceRow->setContentsMargins(0, 0, 0, 0);
    deviceRow->setSpacing(deviceSpacing);
    deviceRow->addWidget(new DeviceSymbol(device), 0, Qt::AlignVCenter);
    m_device = new TextLabel({.text = TextStyle::body, .weight = QFont::Medium}, device);
    deviceRow->addWidget(m_device, 1, Qt::AlignVCenter);
    column.layout->addWidget(device);

    m_noSoundSettings = new TextLabel({.text = TextStyle::callout, .foreground = ForegroundStyle::secondary, .wraps = true},
                                      MicrophoneStepTexts::noSoundSettings());
    m_noSoundSettings->setAccessibleName(MicrophoneStepTexts::noSoundSettings());
    m_noSoundSettings->hide();
    column.layout->addWidget(m_noSoundSettings);

    m_failure = new SymbolNote({.symbol = QStringLiteral("exclamationmark.triangle.fill"), .text = {}, .color = OndrilaColor::amber});
    m_heard = new SuccessNote(MicrophoneStepTexts::heard());
    m_prompt = new TextLabel({.text = TextStyle::body, .foreground = ForegroundStyle::secondary, .wraps = true}, MicrophoneStepTexts::prompt());
    m_prompt->setAccessibleName(MicrophoneStepTexts::prompt());
    for (QWidget* line : {static_cast<QWidget*>(m_failure), static_cast<QWidget*>(m_heard), static_cast<QWidget*>(m_prompt)})
        column.layout->addWidget(line);

    column.layout->addWidget(new StageDivider);
    m_languages = languageChips(m_environment.settings());
    column.layout->addWidget(m_languages);
    return column.widget;
}

QWidget* MicrophoneStep::buildFooter(OnboardingModel& model)
{
    auto* footer = new QWidget;
    auto* row = new QHBoxLayout(footer);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(footerSpacing);
    m_change = new OndrilaButton({.title = MicrophoneStepTexts::change(), .symbol = {}, .style = ButtonStyle::secondary}, footer);
    connect(m_change, &QAbstractButton::clicked, this, &MicrophoneStep::openSoundSettings);
    m_continue = new OndrilaButton({.title = MicrophoneStepTexts::continueTitle(), .symbol = {}, .style = ButtonStyle::primary}, footer);
    connect(m_continue, &QAbstractButton::clicked, &model, &OnboardingModel::advance);
    makeReturnKeyButton(*m_continue);
    row->addWidget(m_change);
    row->addWidget(m_continue);
    return footer;
}

QString MicrophoneStep::deviceText() const
{
    return m_device->text();
}

QString MicrophoneStep::statusText() const
{
    switch (status(m_probe->failure(), m_probe->heardVoice())) {
    case Status::failed:
        return m_failure->text();
    case Status::heard:
        return m_heard->text();
    case Status::waiting:
        break;
    }
    return m_prompt->text();
}

bool MicrophoneStep::showsNoSoundSettings() const
{
    return !m_noSoundSettings->isHidden();
}

void MicrophoneStep::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_probe->start(m_environment.settings().inputDeviceUID());
}

void MicrophoneStep::hideEvent(QHideEvent* event)
{
    m_probe->stop();
    QWidget::hideEvent(event);
}

void MicrophoneStep::follow()
{
    const QString device = m_probe->deviceName().value_or(MicrophoneStepTexts::defaultMicrophone());
    m_device->setText(device);
    m_device->setAccessibleName(device);

    const Status now = status(m_probe->failure(), m_probe->heardVoice());
    if (now == Status::failed)
        m_failure->setData({.symbol = QStringLiteral("exclamationmark.triangle.fill"), .text = *m_probe->failure(),
                            .color = OndrilaColor::amber});
    m_failure->setVisible(now == Status::failed);
    m_heard->setVisible(now == Status::heard);
    m_prompt->setVisible(now == Status::waiting);
    m_meter->show(m_probe->levels(), m_probe->heardVoice());
}

void MicrophoneStep::openSoundSettings()
{
    const bool opened = m_environment.platform().settingsPanes.open(SettingsPanes::Pane::microphone);
    m_noSoundSettings->setVisible(!opened);
}

} // namespace ondrila
