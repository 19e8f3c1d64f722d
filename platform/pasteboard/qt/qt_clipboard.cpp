#include "platform/pasteboard/qt/qt_clipboard.h"

#include <QtGui/QGuiApplication>
#include <QMimeData>
#include <QPointer>

#include <algorithm>
#include <functional>

namespace ondrila {
namespace {

// Contents of ours that tell each read of their data or of their list of formats: the X11 backend
// asks them for these while it answers another program's request.
class WatchedMimeData final : public QMimeData {
public:
    explicit WatchedMimeData(std::function<void(const QString&)> onRead)
        : m_onRead(std::move(onRead))
    {
    }

    QStringList formats() const override
    {
        m_onRead(Clipboard::formatList);
        return QMimeData::formats();
    }

protected:
    QVariant retrieveData(const QString& format, QMetaType type) const override
    {
        m_onRead(format);
        return QMimeData::retrieveData(format, type);
    }

private:
    const std::function<void(const QString&)> m_onRead;
};

} // namespace

QtClipboard::QtClipboard(QClipboard::Mode mode, const Clock& clock, QObject* parent)
    : QObject(parent)
    , Clipboard(clock)
    , m_mode(mode)
{
    connect(QGuiApplication::clipboard(), &QClipboard::changed, this, [this](QClipboard::Mode changed) {
        if (changed == m_mode)
            ++m_changes;
    });
}

std::vector<ClipboardRead> QtClipboard::readsOf(quint64 changeCount) const
{
    return changeCount == m_readsAt ? m_reads : std::vector<ClipboardRead>();
}

void QtClipboard::noteRead(const QString& format)
{
    if (m_readsAt != m_changes) {
        m_reads.clear();
        m_readsAt = m_changes;
    }
    ClipboardRead read {format, m_requestors ? m_requestors->currentRequestorPid() : std::nullopt};
    if (const auto same = std::ranges::find(m_reads, read); same != m_reads.end())
        ++same->count;
    else
        m_reads.push_back(std::move(read));
}

QCoro::Task<std::optional<QString>> QtClipboard::readText()
{
    if (m_reader)
        co_return co_await m_reader->text(formatTimeLimit);
    co_return co_await Clipboard::readText();
}

QCoro::Task<std::optional<ClipboardContents>> QtClipboard::save()
{
    if (m_reader)
        co_return co_await m_reader->save(saveTimeLimit);
    co_return co_await Clipboard::save();
}

QStringList QtClipboard::formats()
{
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData(m_mode);
    QStringList names;
    // MIME types only: X selection targets such as TARGETS or TIMESTAMP are not contents.
    for (const QString& format : mime ? mime->formats() : QStringList()) {
        if (format.contains(u'/'))
            names.append(format);
    }
    return names;
}

std::optional<QByteArray> QtClipboard::data(const QString& format)
{
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData(m_mode);
    if (!mime || !mime->hasFormat(format))
        return std::nullopt;
    return mime->data(format);
}

void QtClipboard::replace(const ClipboardContents& contents)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (contents.empty()) {
        clipboard->clear(m_mode);
        return;
    }
    auto* mime = new WatchedMimeData([self = QPointer(this)](const QString& format) {
        if (self)
            self->noteRead(format);
    });
    for (const auto& [format, bytes] : contents)
        mime->setData(format, bytes);
    clipboard->setMimeData(mime, m_mode);
}

} // namespace ondrila
