#pragma once

#include <QDBusInterface>
#include <QDBusVariant>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QUrlQuery>

#include <optional>

namespace ondrila::test {

// Debian's Chromium with a page of its own, started once: each open() shows the page in a window
// of its own, with a textarea or an editable block holding a text, focused, the caret at its end;
// a busy page's script holds its renderer for a while at each key pressed in the field.
// The page puts what its field holds in its window's title, where the test reads it. Chromium
// builds its accessibility bridge only when the desktop's accessibility switch is on as it starts:
// the switch is turned on, as for a user of the program, and put back as it was.
class ChromiumPages {
public:
    static constexpr int timeoutMs = 20000;
    static inline const QString textarea = QStringLiteral("area");
    static inline const QString editableBlock = QStringLiteral("block");

    ChromiumPages()
    {
        m_switchBefore = accessibilitySwitch();
        setAccessibilitySwitch(true);
        QFile page(m_dir.filePath(QStringLiteral("page.html")));
        if (page.open(QIODevice::WriteOnly))
            page.write(pageHtml);
    }
    ~ChromiumPages()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.terminate();
            if (!m_process.waitForFinished(5000))
                m_process.kill();
            m_process.waitForFinished(2000);
        }
        if (m_switchBefore)
            setAccessibilitySwitch(*m_switchBefore);
    }

    // The browser's process, once started.
    qint64 pid() const { return m_process.processId(); }

    // Shows the page with the field (textarea or editableBlock) holding `text`, under the name
    // `id`, its script busy for `busyMs` at each key press; false if its window never came up. The
    // first call starts Chromium; later ones hand the page to it.
    bool open(const QString& id, const QString& field, const QString& text, int busyMs = 0)
    {
        QUrl url = QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("page.html")));
        QUrlQuery query;
        query.addQueryItem(QStringLiteral("id"), id);
        query.addQueryItem(QStringLiteral("field"), field);
        query.addQueryItem(QStringLiteral("text"), text);
        query.addQueryItem(QStringLiteral("busy"), QString::number(busyMs));
        url.setQuery(query);
        const QStringList arguments = flags() << QStringLiteral("--app=") + url.toString(QUrl::FullyEncoded);
        if (m_process.state() == QProcess::NotRunning) {
            m_process.start(QStringLiteral("chromium"), arguments);
        } else {
            QProcess handOver;
            handOver.start(QStringLiteral("chromium"), arguments);
            handOver.waitForFinished(timeoutMs);
        }
        return QTest::qWaitFor([&] { return fieldText(id) == text; }, timeoutMs);
    }

    // What the field of the page named `id` holds, as its window's title tells; an editable block
    // keeps a typed space as a no-break space, read here as a space.
    std::optional<QString> fieldText(const QString& id) const
    {
        QProcess search;
        search.start(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--name"),
                                                 QStringLiteral("^%1 ").arg(id), QStringLiteral("getwindowname")});
        if (!search.waitForFinished(5000))
            return std::nullopt;
        const QString title = QString::fromUtf8(search.readAllStandardOutput()).section(u'\n', 0, 0);
        if (!title.startsWith(id + u' '))
            return std::nullopt;
        const QJsonDocument value = QJsonDocument::fromJson(title.mid(id.size() + 1).toUtf8());
        if (!value.isArray() || !value.array().first().isString())
            return std::nullopt;
        return value.array().first().toString().replace(QChar(0x00a0), u' ');
    }

private:
    QStringList flags() const
    {
        // As root Chromium runs only without its sandbox; the rest keeps it off the network.
        return {QStringLiteral("--no-sandbox"),
                QStringLiteral("--disable-gpu"),
                QStringLiteral("--no-first-run"),
                QStringLiteral("--no-default-browser-check"),
                QStringLiteral("--disable-background-networking"),
                QStringLiteral("--disable-component-update"),
                QStringLiteral("--disable-sync"),
                QStringLiteral("--disable-quic"),
                QStringLiteral("--password-store=basic"),
                QStringLiteral("--user-data-dir=") + m_dir.filePath(QStringLiteral("profile"))};
    }

    static std::optional<bool> accessibilitySwitch()
    {
        QDBusInterface properties(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                                  QStringLiteral("org.freedesktop.DBus.Properties"));
        const QDBusMessage reply
            = properties.call(QStringLiteral("Get"), QStringLiteral("org.a11y.Status"), QStringLiteral("IsEnabled"));
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            return std::nullopt;
        return reply.arguments().constFirst().value<QDBusVariant>().variant().toBool();
    }
    static void setAccessibilitySwitch(bool on)
    {
        QDBusInterface properties(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                                  QStringLiteral("org.freedesktop.DBus.Properties"));
        properties.call(QStringLiteral("Set"), QStringLiteral("org.a11y.Status"), QStringLiteral("IsEnabled"),
                        QVariant::fromValue(QDBusVariant(on)));
    }

    static constexpr char pageHtml[] = R"(<!doctype html>
<meta charset="utf-8"><title>-</title>
<textarea id="area" rows="3" cols="40"></textarea>
<div id="block" contenteditable="true" style="min-height: 3em"></div>
<script>
const query = new URLSearchParams(location.search);
const field = document.getElementById(query.get("field"));
const text = query.get("text");
const value = () => field.id === "area" ? field.value : field.innerText;
const show = () => { document.title = query.get("id") + " " + JSON.stringify([value()]); };
if (field.id === "area") field.value = text; else field.textContent = text;
field.addEventListener("input", show);
const busy = Number(query.get("busy"));
field.addEventListener("keydown", () => { const end = performance.now() + busy; while (performance.now() < end) {} });
field.focus();
if (field.id === "area") {
  field.setSelectionRange(text.length, text.length);
} else {
  getSelection().selectAllChildren(field);
  getSelection().collapseToEnd();
}
show();
</script>
)";

    QTemporaryDir m_dir;
    QProcess m_process;
    std::optional<bool> m_switchBefore;
};

} // namespace ondrila::test
