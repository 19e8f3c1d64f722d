#include "devserver/speech_recognizer.h"

#include <QFileInfo>
#include <QList>
#include <QThread>
#include <QtEndian>

#include <pocketsphinx.h>
#include <sphinxbase/err.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace ondrila {

// One PocketSphinx decoder and the thread it works on; jobs run there one after another, in the
// order they were posted.
class SpeechRecognizer::Decoder {
public:
    using Job = std::function<void(ps_decoder_t*)>;

    static std::unique_ptr<Decoder> load(const Model& model)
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
        if (!decoder)
            return nullptr;
        return std::unique_ptr<Decoder>(new Decoder(decoder));
    }

    ~Decoder()
    {
        m_thread.quit();
        m_thread.wait();
        ps_free(m_decoder);
    }

    void post(Job job)
    {
        QMetaObject::invokeMethod(
            m_worker, [decoder = m_decoder, job = std::move(job)] { job(decoder); }, Qt::QueuedConnection);
    }

private:
    explicit Decoder(ps_decoder_t* decoder)
        : m_decoder(decoder)
        , m_worker(new QObject)
    {
        m_worker->moveToThread(&m_thread);
        QObject::connect(&m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
        m_thread.setObjectName(QStringLiteral("speech decoder"));
        m_thread.start();
    }

    ps_decoder_t* m_decoder;
    QThread m_thread;
    QObject* m_worker; // lives on m_thread, which deletes it as it finishes
};

// The decoders and the utterances waiting for one; touched only on the recogniser's thread,
// where decoders report back through this object.
class SpeechRecognizer::Pool : public QObject {
public:
    explicit Pool(int maxWaiting)
        : maxWaiting(maxWaiting)
    {
    }

    ~Pool() override
    {
        decoders.clear(); // stops their threads before any report could reach a half-destroyed pool
    }

    void release(Decoder* decoder)
    {
        if (waiting.isEmpty())
            idle.append(decoder);
        else
            waiting.takeFirst()->begin(decoder);
    }

    std::vector<std::unique_ptr<Decoder>> decoders;
    QList<Decoder*> idle;
    QList<Utterance*> waiting;
    const int maxWaiting;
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
    auto pool = std::make_shared<Pool>(limits.waiting);
    for (int i = 0; i < std::max(1, limits.decoders); ++i) {
        std::unique_ptr<Decoder> decoder = Decoder::load(model);
        if (!decoder) {
            error = QStringLiteral("PocketSphinx could not load the model in %1").arg(model.acousticModel);
            return nullptr;
        }
        pool->idle.append(decoder.get());
        pool->decoders.push_back(std::move(decoder));
    }
    return std::unique_ptr<SpeechRecognizer>(new SpeechRecognizer(std::move(pool)));
}

SpeechRecognizer::SpeechRecognizer(std::shared_ptr<Pool> pool)
    : m_pool(std::move(pool))
{
}

SpeechRecognizer::~SpeechRecognizer() = default;

std::unique_ptr<SpeechRecognizer::Utterance> SpeechRecognizer::startUtterance()
{
    if (m_pool->idle.isEmpty() && m_pool->waiting.size() >= m_pool->maxWaiting)
        return nullptr;
    auto utterance = std::make_unique<Utterance>(m_pool);
    if (m_pool->idle.isEmpty())
        m_pool->waiting.append(utterance.get());
    else
        utterance->begin(m_pool->idle.takeFirst());
    return utterance;
}

SpeechRecognizer::Utterance::Utterance(std::shared_ptr<Pool> pool)
    : m_pool(std::move(pool))
{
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
    m_pending += pcm;
    if (m_decoder)
        sendPending();
}

void SpeechRecognizer::Utterance::finish(Heard heard)
{
    m_finished = true;
    m_heard = std::make_shared<Heard>(std::move(heard));
    if (m_decoder)
        end();
}

void SpeechRecognizer::Utterance::begin(Decoder* decoder)
{
    m_decoder = decoder;
    decoder->post([](ps_decoder_t* ps) { ps_start_utt(ps); });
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
        ps_process_raw(ps, samples.data(), samples.size(), FALSE, FALSE);
    });
}

void SpeechRecognizer::Utterance::end()
{
    Decoder* decoder = std::exchange(m_decoder, nullptr);
    Pool* pool = m_pool.get();
    const std::weak_ptr<Heard> heard = m_heard;
    decoder->post([pool, decoder, heard](ps_decoder_t* ps) {
        ps_end_utt(ps);
        int32 score = 0;
        const char* words = ps_get_hyp(ps, &score);
        const QString hypothesis = words ? QString::fromUtf8(words).simplified() : QString();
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
