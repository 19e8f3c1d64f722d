#include "platform/pasteboard/qt/qt_clipboard.h"

#include <QtGui/QGuiApplication>
#include <QMimeData>
#include <QPointer>

#include <functional>

namespace ondrila {
namespace {

// Contents of ours that tell when they are fetched: the X11 backend asks them for the data of each
// request from another program.
class FetchedMimeData final : public QMimeData {
public:
    explicit FetchedMimeData(std::function<void()> onFetch)
        : m_onFetch(std::move(onFetch))
    {
    }

protected:
    QVariant retrieveData(const QString& format, QMetaType type) const override
    {
        m_onFetch();
        return QMimeData::retrieveData(format, type);
    }

private:
    const std::function<void()> m_onFetch;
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
    auto* mime = new FetchedMimeData([self = QPointer(this)] {
        if (self)
            self->m_fetchedAt = self->m_changes;
    });
    for (const auto& [format, bytes] : contents)
        mime->setData(format, bytes);
    clipboard->setMimeData(mime, m_mode);
}

} // namespace ondrila
