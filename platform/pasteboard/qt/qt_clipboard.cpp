#include "platform/pasteboard/qt/qt_clipboard.h"

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QMimeData>

namespace ondrila {

QtClipboard::QtClipboard(const Clock& clock, QObject* parent)
    : QObject(parent)
    , Clipboard(clock)
{
    connect(QGuiApplication::clipboard(), &QClipboard::changed, this, [this](QClipboard::Mode mode) {
        if (mode == QClipboard::Clipboard)
            ++m_changes;
    });
}

std::optional<QString> QtClipboard::text()
{
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    if (!mime || !mime->hasText())
        return std::nullopt;
    return mime->text();
}

QCoro::Task<std::optional<ClipboardContents>> QtClipboard::save()
{
    if (!m_reader) {
        std::optional<ClipboardContents> saved = co_await Clipboard::save();
        co_return saved;
    }
    std::optional<ClipboardContents> saved = co_await m_reader();
    co_return saved;
}

QStringList QtClipboard::formats()
{
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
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
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    if (!mime || !mime->hasFormat(format))
        return std::nullopt;
    return mime->data(format);
}

void QtClipboard::replace(const ClipboardContents& contents)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (contents.empty()) {
        clipboard->clear(QClipboard::Clipboard);
        return;
    }
    auto* mime = new QMimeData;
    for (const auto& [format, bytes] : contents)
        mime->setData(format, bytes);
    clipboard->setMimeData(mime, QClipboard::Clipboard);
}

} // namespace ondrila
