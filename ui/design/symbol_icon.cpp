#include "ui/design/symbol_icon.h"

#include <QHash>
#include <QPainter>
#include <QPixmapCache>
#include <QStandardPaths>

namespace ondrila {

namespace {

QString resourcePath(const char* file)
{
    return QStringLiteral(":/symbols/") + QLatin1String(file);
}

const QString& genericResource()
{
    static const QString path = resourcePath("generic.svg");
    return path;
}

QHash<QString, SymbolSource> buildTable()
{
    const auto theme = [](const char* icon) {
        return SymbolSource {QLatin1String(icon), genericResource()};
    };
    const auto own = [](const char* file) { return SymbolSource {QString(), resourcePath(file)}; };

    return {
        {QStringLiteral("waveform"), own("waveform.svg")},
        {QStringLiteral("apple.logo"), own("apple_logo.svg")},
        {QStringLiteral("sparkles"), own("sparkles.svg")},
        {QStringLiteral("wand.and.sparkles"), own("wand_and_sparkles.svg")},
        {QStringLiteral("wand.and.stars"), own("wand_and_sparkles.svg")},
        {QStringLiteral("text.bubble"), own("text_bubble.svg")},
        {QStringLiteral("bubble.left"), own("bubble.svg")},
        {QStringLiteral("quote.bubble"), own("quote_bubble.svg")},
        {QStringLiteral("character.bubble"), own("character_bubble.svg")},
        {QStringLiteral("message.fill"), own("bubble.svg")},
        {QStringLiteral("checkmark"), theme("object-select-symbolic")},
        {QStringLiteral("checkmark.circle"), theme("emblem-ok-symbolic")},
        {QStringLiteral("checkmark.circle.fill"), theme("emblem-ok-symbolic")},
        {QStringLiteral("checkmark.seal.fill"), theme("emblem-ok-symbolic")},
        {QStringLiteral("checkmark.shield"), theme("security-high-symbolic")},
        {QStringLiteral("xmark"), theme("window-close-symbolic")},
        {QStringLiteral("xmark.circle"), theme("process-stop-symbolic")},
        {QStringLiteral("xmark.circle.fill"), theme("process-stop-symbolic")},
        {QStringLiteral("exclamationmark.triangle"), theme("dialog-warning-symbolic")},
        {QStringLiteral("exclamationmark.triangle.fill"), theme("dialog-warning-symbolic")},
        {QStringLiteral("exclamationmark.circle"), theme("dialog-error-symbolic")},
        {QStringLiteral("questionmark.circle"), theme("help-about-symbolic")},
        {QStringLiteral("mic.fill"), theme("audio-input-microphone-symbolic")},
        {QStringLiteral("mic.slash"), theme("microphone-disabled-symbolic")},
        {QStringLiteral("wifi.slash"), theme("network-wireless-offline-symbolic")},
        {QStringLiteral("pause.circle"), theme("media-playback-pause-symbolic")},
        {QStringLiteral("pause.circle.fill"), theme("media-playback-pause-symbolic")},
        {QStringLiteral("doc.on.doc"), theme("edit-copy-symbolic")},
        {QStringLiteral("doc.on.clipboard"), theme("edit-paste-symbolic")},
        {QStringLiteral("doc.text"), theme("x-office-document-symbolic")},
        {QStringLiteral("note.text"), theme("accessories-text-editor-symbolic")},
        {QStringLiteral("pencil"), theme("document-edit-symbolic")},
        {QStringLiteral("trash"), theme("user-trash-symbolic")},
        {QStringLiteral("arrow.uturn.backward"), theme("edit-undo-symbolic")},
        {QStringLiteral("arrow.left"), theme("go-previous-symbolic")},
        {QStringLiteral("arrow.up.right"), theme("send-to-symbolic")},
        {QStringLiteral("arrow.down"), theme("go-down-symbolic")},
        {QStringLiteral("arrow.down.to.line"), theme("go-bottom-symbolic")},
        {QStringLiteral("arrow.triangle.2.circlepath"), theme("view-refresh-symbolic")},
        {QStringLiteral("chevron.down"), theme("pan-down-symbolic")},
        {QStringLiteral("chevron.right"), theme("pan-end-symbolic")},
        {QStringLiteral("clock.arrow.circlepath"), theme("document-open-recent-symbolic")},
        {QStringLiteral("clock"), theme("document-open-recent-symbolic")},
        {QStringLiteral("clock.badge.xmark"), theme("preferences-system-time-symbolic")},
        {QStringLiteral("hourglass"), theme("alarm-symbolic")},
        {QStringLiteral("bolt"), theme("media-flash-symbolic")},
        {QStringLiteral("text.word.spacing"), theme("format-text-plaintext-symbolic")},
        {QStringLiteral("plus"), theme("list-add-symbolic")},
        {QStringLiteral("magnifyingglass"), theme("edit-find-symbolic")},
        {QStringLiteral("gearshape"), theme("preferences-system-symbolic")},
        {QStringLiteral("gearshape.fill"), theme("preferences-system-symbolic")},
        {QStringLiteral("square.grid.2x2"), theme("view-app-grid-symbolic")},
        {QStringLiteral("ellipsis"), theme("view-more-symbolic")},
        {QStringLiteral("line.3.horizontal"), theme("open-menu-symbolic")},
        {QStringLiteral("list.bullet"), theme("view-list-symbolic")},
        {QStringLiteral("envelope"), theme("mail-unread-symbolic")},
        {QStringLiteral("envelope.fill"), theme("mail-unread-symbolic")},
        {QStringLiteral("paperplane"), theme("mail-send-symbolic")},
        {QStringLiteral("lock.fill"), theme("system-lock-screen-symbolic")},
        {QStringLiteral("lock.shield"), theme("security-high-symbolic")},
        {QStringLiteral("person.crop.circle"), theme("avatar-default-symbolic")},
        {QStringLiteral("person.2"), theme("system-users-symbolic")},
        {QStringLiteral("face.smiling"), theme("face-smile-symbolic")},
        {QStringLiteral("heart"), theme("emblem-favorite-symbolic")},
        {QStringLiteral("star"), theme("starred-symbolic")},
        {QStringLiteral("flag"), theme("bookmark-new-symbolic")},
        {QStringLiteral("calendar"), theme("x-office-calendar-symbolic")},
        {QStringLiteral("globe"), theme("web-browser-symbolic")},
        {QStringLiteral("terminal"), theme("utilities-terminal-symbolic")},
        {QStringLiteral("speaker.wave.2"), theme("audio-volume-high-symbolic")},
        {QStringLiteral("text.cursor"), theme("insert-text-symbolic")},
        {QStringLiteral("house"), theme("go-home-symbolic")},
        {QStringLiteral("checklist"), own("checklist.svg")},
        {QStringLiteral("creditcard"), theme("auth-smartcard-symbolic")},
        {QStringLiteral("creditcard.trianglebadge.exclamationmark"), theme("auth-smartcard-symbolic")},
        {QStringLiteral("cursorarrow.and.square.on.square.dashed"), theme("edit-select-symbolic")},
        {QStringLiteral("hammer.fill"), theme("applications-engineering-symbolic")},
        {QStringLiteral("keyboard"), theme("input-keyboard-symbolic")},
        {QStringLiteral("accessibility"), theme("preferences-desktop-accessibility-symbolic")},
        {QStringLiteral("ticket"), own("ticket.svg")},
        {QStringLiteral("chevron.left.forwardslash.chevron.right"), own("chevron_slash_chevron.svg")},
        {QStringLiteral("ladybug"), own("ladybug.svg")},
        {QStringLiteral("briefcase"), own("briefcase.svg")},
        {QStringLiteral("megaphone"), own("megaphone.svg")},
        {QStringLiteral("hand.thumbsup"), own("hand_thumbsup.svg")},
        {QStringLiteral("lightbulb"), own("lightbulb.svg")},
        {QStringLiteral("graduationcap"), own("graduationcap.svg")},
        {QStringLiteral("number"), own("number.svg")},
    };
}

const QHash<QString, SymbolSource>& table()
{
    static const QHash<QString, SymbolSource> symbols = buildTable();
    return symbols;
}

} // namespace

SymbolSource symbolSource(const QString& name)
{
    return table().value(name, SymbolSource {QString(), genericResource()});
}

bool isKnownSymbol(const QString& name)
{
    return table().contains(name);
}

QStringList knownSymbols()
{
    return table().keys();
}

// Without a desktop environment Qt may choose no icon theme at all, or hicolor, which holds none
// of the symbolic icons, and Qt 6.4 consults no fallback theme when none is chosen; Adwaita is
// installed with the program, so it stands in for both. Offscreen, Qt looks for themes only in
// its resources, so the system's icon folders are added.
static void useAdwaitaWithoutADesktopTheme()
{
    static const bool searchPathsSet = [] {
        QStringList paths = QIcon::themeSearchPaths();
        const QStringList dataDirs = QStandardPaths::locateAll(QStandardPaths::GenericDataLocation,
                                                               QStringLiteral("icons"), QStandardPaths::LocateDirectory);
        for (const QString& dir : dataDirs) {
            if (!paths.contains(dir))
                paths.append(dir);
        }
        QIcon::setThemeSearchPaths(paths);
        QIcon::setFallbackThemeName(QStringLiteral("Adwaita"));
        return true;
    }();
    Q_UNUSED(searchPathsSet);
    const QString theme = QIcon::themeName();
    if (theme.isEmpty() || theme == QStringLiteral("hicolor"))
        QIcon::setThemeName(QStringLiteral("Adwaita"));
}

QIcon symbolIcon(const QString& name)
{
    useAdwaitaWithoutADesktopTheme();
    const SymbolSource source = symbolSource(name);
    // Not fromTheme(name, fallback): it falls back whenever the theme has the icon only as a
    // scalable picture, as the symbolic icons are. Our own picture is read only when needed.
    if (!source.themeIcon.isEmpty()) {
        const QIcon themed = QIcon::fromTheme(source.themeIcon);
        if (!themed.isNull())
            return themed;
    }
    return QIcon(source.resource);
}

// Views draw their symbols on every paint; each is rendered from its picture once per theme, size
// and colour.
QPixmap symbolPixmap(const QString& name, QSize size, const QColor& color, qreal devicePixelRatio)
{
    useAdwaitaWithoutADesktopTheme();
    const QString key = QStringLiteral("ondrila-symbol:%1:%2:%3x%4:%5:%6")
                            .arg(QIcon::themeName(), name)
                            .arg(size.width())
                            .arg(size.height())
                            .arg(color.rgba(), 8, 16)
                            .arg(devicePixelRatio);
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;
    pixmap = symbolIcon(name).pixmap(size, devicePixelRatio);
    QPainter painter(&pixmap);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(pixmap.rect(), color);
    painter.end();
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

} // namespace ondrila
