#include "devserver/transcript_answer.h"

namespace ondrila {

RecognitionAsk recognitionAsk(const QUrlQuery& query)
{
    RecognitionAsk ask;
    ask.firstLanguage = query.queryItemValue(QStringLiteral("language")).section(u',', 0, 0).trimmed();
    const QString primary = ask.firstLanguage.section(u'-', 0, 0).section(u'_', 0, 0);
    ask.english = primary.isEmpty() || primary.compare(u"en", Qt::CaseInsensitive) == 0;
    ask.raw = query.queryItemValue(QStringLiteral("raw")) == u"1";
    return ask;
}

TranscriptAnswer recognisedAnswer(const QString& hypothesis, bool raw)
{
    const QString text = hypothesis.simplified();
    if (raw || text.isEmpty())
        return {.status = 0, .text = text, .cleanText = text};
    return {.status = 0, .text = text, .cleanText = text.front().toUpper() + text.sliced(1) + u'.'};
}

} // namespace ondrila
