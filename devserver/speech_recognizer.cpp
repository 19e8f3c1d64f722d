#include "devserver/speech_recognizer.h"

#include <QFileInfo>
#include <QList>
#include <QSemaphore>
#include <QThread>
#include <QtEndian>

#include <pocketsphinx.h>
#include <sphinxbase/err.h>

#include <algorithm>
#include <atomic>
#include <utility>
#include <vector>

namespace ondrila {

// One PocketSphinx decoder and the thread it works on. Its first job loads the model; the jobs
// after it run there one after another, in the order they were posted, with no decoder when the
// model did not load.
class SpeechRecognizer::Decoder {
public:
    using Job = std::function<void(ps_decoder_t*)>;

    // `loaded` is released once the model has loaded or failed to.
    Decoder(const Model& model, QSemaphore& loaded, std::atomic<bool>& failed)
        : m_worker(new QObject)
    {
        m_worker->moveToThread(&m_thread);
        QObject::connect(&m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
        m_thread.setObjectName(QStringLiteral("speech decoder"));
        m_thread.start();
        QMetaObject::invokeMethod(
            m_worker,
            [this, model, &loaded, &failed] {
                m_decoder = loadDecoder(model);
                if (!m_decoder) {
                    failed = true;
                    qWarning("PocketSphinx could not load the model in %s", qPrintable(model.acousticModel));
                }
                loaded.release();
            },
            Qt::QueuedConnection);
    }

    ~Decoder()
    {
        m_thread.quit();
        m_thread.wait();
        if (m_decoder)
            ps_free(m_decoder);
    }

    void post(Job job)
    {
        QMetaObject::invokeMethod(
            m_worker, [this, job = std::move(job)] { job(m_decoder); }, Qt::QueuedConnection);
    }

private:
    static ps_decoder_t* loadDecoder(const Model& model)
    {
        const QByteArray acousticModel = model.acousticModel.toLocal8Bit();
        const QByteArray languageModel = model.languageModel.toLocal8Bit();
        const QByteArray dictionary = model.dictionary.toLocal8Bit();
        // Without the flat-lexicon second pass, which would search the whole utterance again after
        // its end, the hypothesis is ready a few milliseconds after the last audio; the best-path
        // pass that remains keeps the accuracy.
        cmd_ln_t* config = cmd_ln_init(nullptr, ps_args(), TRUE, "-hmm", acousticModel.constData(), "-lm",
                                       languageModel.constData(), "-dict", dictionary.constData(), "-fwdflat", "no",
                                       nullptr);
        if (!config)
            return nullptr;
        ps_decoder_t* decoder = ps_init(config);
        cmd_ln_free_r(config); // the decoder holds its own reference
        return decoder;
    }

    ps_decoder_t* m_decoder = nullptr; // touched only on m_thread
    QThread m_thread;
    QObject* m_worker; // lives on m_thread, which deletes it as it finishes
};

// The decoders and the utterances waiting for one; touched only on the recogniser's thread,
// where decoders report back through this object.
class SpeechRecognizer::Pool : public QObject {
public:
    Pool(Model model, Limits limits)
        : model(std::move(model))
        , limits(limits)
    {
    }

    ~Pool() override
    {
        decoders.clear(); // stops their threads before any report could reach a half-destroyed pool
    }

    // A decoder for a new utterance: an idle one, else a new one while there is room; null when
    // every decoder is busy.
    Decoder* take()
    {
        if (!idle.isEmpty())
            return idle.takeFirst();
        if (std::ssize(decoders) >= limits.decoders)
            return nullptr;
        decoders.push_back(std::make_unique<Decoder>(model, loaded, failed));
        return decoders.back().get();
    }

    void release(Decoder* decoder)
    {
        if (waiting.isEmpty())
            idle.append(decoder);
        else
            waiting.takeFirst()->begin(decoder);
    }

    const Model model;
    const Limits limits;
    QSemaphore loaded;                // released once by each decoder as it finishes loading
    std::atomic<bool> failed = false; // a decoder could not load the model
    std::vector<std::unique_ptr<Decoder>> decoders;
    QList<Decoder*> idle;
    QList<Utterance*> waiting;
};

SpeechRecognizer::Model SpeechRecognizer::debianModel()
{
    const QString folder = QStringLiteral("/usr/share/pocketsphinx/model/en-us/");
    return {.acousticModel = folder + QStringLiteral("en-us"),
            .languageModel = folder + QStringLiteral("en-us.lm.bin"),
            .dictionary = folder + QStringLiteral("cmudict-en-us.dict")};
}

bool SpeechRecognizer::isInstalled(const Model& model)
{
    return QFileInfo(model.acousticModel).isDir() && QFileInfo(model.languageModel).isFile()
           && QFileInfo(model.dictionary).isFile();
}

std::unique_ptr<SpeechRecognizer> SpeechRecognizer::load(const Model& model, Limits limits, QString& error)
{
    if (!isInstalled(model)) {
        error = QStringLiteral("PocketSphinx's model is not in %1 (Debian package pocketsphinx-en-us)")
                    .arg(QFileInfo(model.acousticModel).path());
        return nullptr;
    }
    err_set_logfp(nullptr); // PocketSphinx would describe every step on stderr
    limits.decoders = std::max(1, limits.decoders);
    auto pool = std::make_shared<Pool>(model, limits);
    pool->idle.append(pool->take()); // the first is loaded ahead, so the first utterance waits least
    return std::unique_ptr<SpeechRecognizer>(new SpeechRecognizer(std::move(pool)));
}

bool SpeechRecognizer::waitUntilLoaded()
{
    const int started = int(m_pool->decoders.size());
    m_pool->loaded.acquire(started);
    m_pool->loaded.release(started);
    return !m_pool->failed;
}

bool SpeechRecognizer::isLoaded() const
{
    return m_pool->loaded.available() == std::ssize(m_pool->decoders);
}

SpeechRecognizer::SpeechRecognizer(std::shared_ptr<Pool> pool)
    : m_pool(std::move(pool))
{
}

SpeechRecognizer::~SpeechRecognizer() = default;

std::unique_ptr<SpeechRecognizer::Utterance> SpeechRecognizer::startUtterance(std::function<void()> gaveUp)
{
    Decoder* decoder = m_pool->take();
    if (!decoder && m_pool->waiting.size() >= m_pool->limits.waiting)
        return nullptr;
    auto utterance = std::make_unique<Utterance>(m_pool, std::move(gaveUp));
    if (decoder)
        utterance->begin(decoder);
    else
        m_pool->waiting.append(utterance.get());
    return utterance;
}

SpeechRecognizer::Utterance::Utterance(std::shared_ptr<Pool> pool, std::function<void()> gaveUp)
    : m_pool(std::move(pool))
    , m_gaveUp(std::move(gaveUp))
{
    m_idle.setSingleShot(true);
    m_idle.setInterval(m_pool->limits.idleUtterance);
    QObject::connect(&m_idle, &QTimer::timeout, [this] { giveUp(); });
    m_idle.start();
}

SpeechRecognizer::Utterance::~Utterance()
{
    m_pool->waiting.removeOne(this);
    m_heard.reset(); // an answer on its way finds nobody
    if (m_decoder)
        end();
}

void SpeechRecognizer::Utterance::feed(const QByteArray& pcm)
{
    if (m_finished)
        return;
    m_idle.start();
    m_pending += pcm;
    if (m_decoder)
        sendPending();
}

void SpeechRecognizer::Utterance::finish(Heard heard)
{
    if (m_finished)
        return;
    m_finished = true;
    m_idle.stop();
    m_heard = std::make_shared<Heard>(std::move(heard));
    if (m_decoder)
        end();
}

void SpeechRecognizer::Utterance::giveUp()
{
    m_finished = true;
    m_pending.clear();
    m_pool->waiting.removeOne(this);
    if (m_decoder)
        end(); // with no listener: the decoder is only freed
    if (m_gaveUp)
        m_gaveUp();
}

void SpeechRecognizer::Utterance::begin(Decoder* decoder)
{
    m_decoder = decoder;
    decoder->post([](ps_decoder_t* ps) {
        if (ps)
            ps_start_utt(ps);
    });
    sendPending();
    if (m_finished)
        end();
}

void SpeechRecognizer::Utterance::sendPending()
{
    const qsizetype count = m_pending.size() / 2;
    if (count == 0)
        return;
    std::vector<int16> samples(static_cast<std::size_t>(count));
    qFromLittleEndian<qint16>(m_pending.constData(), count, samples.data());
    m_pending.remove(0, 2 * count); // an odd byte waits for its other half
    m_decoder->post([samples = std::move(samples)](ps_decoder_t* ps) {
        if (ps)
            ps_process_raw(ps, samples.data(), samples.size(), FALSE, FALSE);
    });
}

void SpeechRecognizer::Utterance::end()
{
    Decoder* decoder = std::exchange(m_decoder, nullptr);
    Pool* pool = m_pool.get();
    const std::weak_ptr<Heard> heard = m_heard;
    decoder->post([pool, decoder, heard](ps_decoder_t* ps) {
        std::optional<QString> hypothesis;
        if (ps) {
            ps_end_utt(ps);
            int32 score = 0;
            const char* words = ps_get_hyp(ps, &score);
            hypothesis = words ? QString::fromUtf8(words).simplified() : QString();
        }
        QMetaObject::invokeMethod(
            pool,
            [pool, decoder, heard, hypothesis] {
                pool->release(decoder);
                if (const std::shared_ptr<Heard> listener = heard.lock())
                    (*listener)(hypothesis);
            },
            Qt::QueuedConnection);
    });
}

} // namespace ondrila
