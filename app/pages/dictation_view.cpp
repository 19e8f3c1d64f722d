#include "app/pages/dictation_view.h"

#include "app/onboarding/language_chips.h"
#include "app/pages/dictation_texts.h"
#include "app/pages/page_card.h"
#include "app/pages/page_frame.h"
#include "app/pages/style_panel.h"
#include "app/pages/style_section.h"
#include "app/pages/vocabulary_card.h"
#include "app/shell/app_environment.h"
#include "app/shell/app_settings.h"
#include "core/api/api_error.h"
#include "core/auth/auth_model.h"
#include "core/stores/dictation_store.h"
#include "ui/account/progress_spinner.h"
#include "ui/design/ondrila_button.h"
#include "ui/design/text_label.h"

#include <QBoxLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QShowEvent>

namespace ondrila {

namespace {

QString userMessage(std::exception_ptr failure)
{
    return APIError::wrapping(failure).userMessage();
}

// Awaits the store call; its failure becomes the page's alert. True when it succeeded.
QCoro::Task<bool> performed(QPointer<DictationView> self, QCoro::Task<> operation,
                            std::function<void(DictationView&, const QString&)> showError)
{
    std::optional<QString> message;
    try {
        co_await std::move(operation);
    } catch (...) {
        message = userMessage(std::current_exception());
    }
    if (self && message)
        showError(*self, *message);
    co_return !message;
}

} // namespace

DictationView::DictationView(Services services, QWidget* parent)
    : QWidget(parent)
    , m_store(services.store)
    , m_settings(services.settings)
    , m_isSignedIn(std::move(services.isSignedIn))
{
    const PageFrame frame = PageFrame::make(*this);
    QWidget* columnWidget = frame.column;
    QVBoxLayout* column = frame.layout;
    column->addLayout(PageFrame::titles(DictationTexts::title(), DictationTexts::subtitle(), columnWidget));

    m_vocabulary = new VocabularyCard({.onAdd = [this] { addTerms(); },
                                       .onRemove = [this](const QString& term) { removeTerm(term); },
                                       .onEdited = [this] { setVocabularyError(std::nullopt); }},
                                      columnWidget);
    column->addWidget(m_vocabulary);
    m_style = new StyleSection({.onChoose = [this](const DictationStyle& style) { choose(style); },
                                .onCancel = [this] { cancelCustom(); },
                                .onConfirm = [this] { saveCustom(); },
                                .onDraftEdited =
                                    [this] {
                                        m_draftEdited = true;
                                        renderStyle();
                                    }},
                               columnWidget);
    column->addWidget(m_style);

    m_errorCard = new PageCard(8, columnWidget);
    auto* errorRow = new QHBoxLayout;
    m_errorText = new TextLabel({TextStyle::body, {}, ForegroundStyle::secondary, true}, m_errorCard);
    errorRow->addWidget(m_errorText, 1);
    m_tryAgain = new OndrilaButton({DictationTexts::tryAgain(), {}, ButtonStyle::inset}, m_errorCard);
    m_tryAgain->setAccessibleName(DictationTexts::tryAgain());
    errorRow->addWidget(m_tryAgain);
    m_errorCard->column()->addLayout(errorRow);
    connect(m_tryAgain, &QAbstractButton::clicked, this, [this] { retryLoad(); });
    column->addWidget(m_errorCard);

    m_spinner = new ProgressSpinner(columnWidget);
    m_spinner->setAccessibleName(QStringLiteral("Loading"));
    column->addWidget(m_spinner, 0, Qt::AlignLeft);

    auto* languagesCard = new PageCard(8, columnWidget);
    m_languages = ondrila::languageChips(m_settings, languagesCard);
    languagesCard->column()->addWidget(m_languages);
    column->addWidget(languagesCard);
    column->addStretch(1);

    for (auto changed : {&DictationStore::settingsChanged, &DictationStore::stylesChanged,
                         &DictationStore::exampleSaidChanged, &DictationStore::loadErrorChanged})
        connect(&m_store, changed, this, &DictationView::render);
    render();
}

DictationView::~DictationView()
{
    m_load.cancel();
}

DictationView* DictationView::make(AppEnvironment& environment)
{
    AuthModel& auth = environment.auth();
    auto* view = new DictationView({environment.dictation(), environment.settings(), [&auth] { return auth.isSignedIn(); }});
    connect(&auth, &AuthModel::statusChanged, view, &DictationView::signedInChanged);
    return view;
}

void DictationView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
    m_draftEdited = false;
    startLoad();
}

void DictationView::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (!event->spontaneous())
        m_load.cancel();
}

void DictationView::signedInChanged()
{
    if (isVisible() && m_loadedSignedIn != m_isSignedIn())
        startLoad();
}

void DictationView::startLoad()
{
    m_load.cancel();
    const bool signedIn = m_isSignedIn();
    m_loadedSignedIn = signedIn;
    m_load.start([this, signedIn](std::stop_token stop) {
        return runLoad(QPointer<DictationView>(this), &m_store, signedIn, std::move(stop));
    });
}

QCoro::Task<> DictationView::runLoad(QPointer<DictationView> self, DictationStore* store, bool signedIn,
                                     std::stop_token stop)
{
    if (signedIn)
        co_await store->load(stop);
    if (!self || stop.stop_requested())
        co_return;
    // What the user typed since the page was shown stays: a reload never wipes it.
    if (!self->m_draftEdited)
        self->setDraft(StylePanel::savedInstruction(store->settings()));
}

void DictationView::retryLoad()
{
    QCoro::Task<> reloading = m_store.load();
    Q_UNUSED(reloading);
}

void DictationView::addTerms()
{
    const QString text = m_vocabulary->field()->text();
    if (const std::optional<QString> word = DictationStore::firstTooLongWord(text)) {
        setVocabularyError(DictationTexts::tooLong(*word));
        return;
    }
    QCoro::Task<> adding = runAdd(QPointer<DictationView>(this), &m_store, text);
    Q_UNUSED(adding);
}

QCoro::Task<> DictationView::runAdd(QPointer<DictationView> self, DictationStore* store, QString text)
{
    std::optional<int> added;
    QString failure;
    try {
        added = co_await store->addWords(text);
    } catch (...) {
        failure = userMessage(std::current_exception());
    }
    if (self)
        self->addFinished(text, added, failure);
}

void DictationView::addFinished(const QString& sent, std::optional<int> added, const QString& failure)
{
    if (!added) {
        setVocabularyError(failure);
        return;
    }
    // Text typed while the add ran is the user's next entry: keep it.
    if (m_vocabulary->field()->text() == sent)
        m_vocabulary->field()->clear();
    setVocabularyError(*added == 0 ? std::optional<QString>(DictationTexts::alreadyPresent()) : std::nullopt);
}

void DictationView::removeTerm(const QString& term)
{
    QCoro::Task<bool> removing = performed(QPointer<DictationView>(this), m_store.removeWord(term),
                                           &DictationView::showError);
    Q_UNUSED(removing);
}

void DictationView::choose(const DictationStyle& style)
{
    const QPointer<DictationView> self(this);
    if (style.id != DictationSettings::customStyleID) {
        m_isWritingCustom = false;
        renderStyle();
        QCoro::Task<bool> choosing = performed(self, m_store.setStyle(style.id), &DictationView::showError);
        Q_UNUSED(choosing);
        return;
    }
    const QString saved = StylePanel::savedInstruction(m_store.settings());
    if (!saved.isEmpty()) {
        setDraft(saved);
        QCoro::Task<bool> choosing =
            performed(self, m_store.setStyle(DictationSettings::customStyleID), &DictationView::showError);
        Q_UNUSED(choosing);
        return;
    }
    m_isWritingCustom = true;
    renderStyle();
}

void DictationView::cancelCustom()
{
    m_isWritingCustom = false;
    setDraft(m_drawnInstruction);
}

void DictationView::saveCustom()
{
    const auto save = [](QPointer<DictationView> self, DictationStore* store, QString draft) -> QCoro::Task<> {
        QCoro::Task<bool> saving = performed(self, store->setCustomInstruction(draft, true), &DictationView::showError);
        const bool saved = co_await std::move(saving);
        if (!saved || !self)
            co_return;
        self->m_isWritingCustom = false;
        self->setDraft(StylePanel::savedInstruction(store->settings()));
    };
    QCoro::Task<> saving = save(QPointer<DictationView>(this), &m_store, m_style->draft());
    Q_UNUSED(saving);
}

void DictationView::render()
{
    const std::optional<DictationSettings>& settings = m_store.settings();
    const std::optional<QString>& loadError = m_store.loadError();
    m_vocabulary->setVisible(settings.has_value());
    m_style->setVisible(settings.has_value());
    m_errorCard->setVisible(!settings && loadError);
    m_errorText->setText(loadError.value_or(QString()));
    m_spinner->setVisible(!settings && !loadError);
    m_vocabulary->setData({m_store.vocabulary(), m_vocabularyError});
    renderStyle();
}

void DictationView::renderStyle()
{
    const std::optional<DictationSettings>& settings = m_store.settings();
    m_drawnInstruction = StylePanel::savedInstruction(settings);
    m_style->setData({m_store.styles(), m_store.exampleSaid(),
                      StylePanel::decide(settings, m_store.styles(), m_isWritingCustom, m_style->draft())});
}

void DictationView::setVocabularyError(std::optional<QString> error)
{
    m_vocabularyError = std::move(error);
    m_vocabulary->setData({m_store.vocabulary(), m_vocabularyError});
}

void DictationView::setDraft(const QString& draft)
{
    m_style->setDraft(draft);
    renderStyle();
}

void DictationView::showError(const QString& message)
{
    m_errorMessage = message;
    if (!m_alert)
        m_alert = makePageAlert(DictationTexts::alertTitle(), [this] { m_errorMessage.reset(); }, this);
    showPageAlert(*m_alert, message);
}

} // namespace ondrila
