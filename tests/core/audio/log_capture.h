#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <mutex>

namespace ondrila::test {

// Collects the messages of one log category while it lives, as "<level>: <text>" with the level
// "info", "warning" or "critical"; other categories go on to the previous handler. Thread-safe;
// one at a time.
class LogCapture {
public:
    explicit LogCapture(QByteArray category)
        : m_category(std::move(category))
    {
        s_current = this;
        m_previous = qInstallMessageHandler(&LogCapture::handle);
    }
    ~LogCapture()
    {
        qInstallMessageHandler(m_previous);
        s_current = nullptr;
    }

    QStringList lines() const
    {
        std::lock_guard lock(m_mutex);
        return m_lines;
    }
    bool contains(const QString& line) const { return lines().contains(line); }

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        LogCapture* capture = s_current;
        if (!capture)
            return;
        if (!context.category || capture->m_category != context.category) {
            if (capture->m_previous)
                capture->m_previous(type, context, text);
            return;
        }
        const char* level = type == QtInfoMsg ? "info"
            : type == QtWarningMsg            ? "warning"
            : type == QtCriticalMsg           ? "critical"
                                              : "other";
        std::lock_guard lock(capture->m_mutex);
        capture->m_lines.append(QString::fromLatin1(level) + QStringLiteral(": ") + text);
    }

    static inline LogCapture* s_current = nullptr;
    QByteArray m_category;
    QtMessageHandler m_previous = nullptr;
    mutable std::mutex m_mutex;
    QStringList m_lines;
};

} // namespace ondrila::test
