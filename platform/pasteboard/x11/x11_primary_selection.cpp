#include "platform/pasteboard/x11/x11_primary_selection.h"

namespace ondrila {

std::optional<QString> X11PrimarySelection::text(qint64 pid, std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    if (m_reader.ownerProcess("PRIMARY") != pid)
        return std::nullopt;
    const std::optional<X11SelectionReader::Data> data = m_reader.convert("PRIMARY", "UTF8_STRING", deadline);
    if (!data)
        return std::nullopt;
    if (data->type == u"UTF8_STRING")
        return QString::fromUtf8(data->bytes);
    if (data->type == u"STRING")
        return QString::fromLatin1(data->bytes);
    return std::nullopt;
}

} // namespace ondrila
