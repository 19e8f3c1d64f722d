#pragma once

#include "app/input/own_text_field.h"
#include "app/input/pasteboard.h"
#include "app/input/text_io.h"
#include "platform/accessibility/atspi/atspi_accessibility.h"
#include "platform/keys/synthetic_key_ledger.h"
#include "platform/keys/x11/x11_key_synthesizer.h"
#include "platform/pasteboard/qt/qt_clipboard.h"
#include "platform/pasteboard/x11/x11_clipboard_reader.h"
#include "platform/pasteboard/x11/x11_clipboard_requestors.h"
#include "platform/windows/qt/qt_screen_geometry.h"
#include "tests/core/async/task_wait.h"
#include "tests/support/field_app.h"

#include <QTest>

namespace ondrila::test {

// The task's result, once it has ended within a few seconds.
template<typename T>
T finish(QCoro::Task<T> task)
{
    EXPECT_TRUE(finishes(task));
    return QCoro::waitFor(std::move(task));
}

// The program's text road over the real desktop services, the clipboard saved as the program does. libatspi stays with the first thread
// that used it, so one set serves every test of the process and is never taken down.
struct DesktopTextIO {
    static DesktopTextIO& instance()
    {
        static auto* services = new DesktopTextIO;
        return *services;
    }

    DesktopTextIO()
    {
        const auto requestors = std::make_shared<X11ClipboardRequestors>();
        clipboard.setReader(std::make_unique<X11ClipboardReader>());
        clipboard.setRequestors(requestors);
        primary.setReader(std::make_unique<X11ClipboardReader>(QByteArrayLiteral("PRIMARY"), QByteArrayLiteral("ondrila-primary")));
        primary.setRequestors(requestors);
    }

    // Puts the text in the target's field, focuses it and selects the range; then waits until the
    // accessibility bus shows it so.
    FocusSnapshot focus(FieldApp& target, const QString& field, const QString& text, TextRange selection)
    {
        EXPECT_EQ(target.command(QStringLiteral("set %1 %2").arg(field, text)), QStringLiteral("ok"));
        EXPECT_EQ(target.command(QStringLiteral("focus ") + field), QStringLiteral("ok"));
        const QString select = selection.length > 0
                                   ? QStringLiteral("select %1 %2 %3").arg(field).arg(selection.location).arg(selection.end())
                                   : QStringLiteral("caret %1 %2").arg(field).arg(selection.location);
        EXPECT_EQ(target.command(select), QStringLiteral("ok"));
        std::optional<FocusSnapshot> snapshot;
        const bool seen = QTest::qWaitFor(
            [&] {
                snapshot = finish(textIO.snapshot());
                return snapshot && snapshot->pid == target.pid() && snapshot->element
                       && (snapshot->isSecure || snapshot->selectedRange == selection);
            },
            10000);
        EXPECT_TRUE(seen) << "the field never showed on the accessibility bus";
        return snapshot.value_or(FocusSnapshot());
    }

    SyntheticKeyLedger ledger;
    QtClipboard clipboard;
    QtClipboard primary {QClipboard::Selection};
    X11KeySynthesizer keys {ledger};
    Pasteboard pasteboard {clipboard, primary, keys};
    OwnTextField own {QStringLiteral("ondrila")};
    AtspiAccessibility access;
    QtScreenGeometry screens;
    TextIO textIO {access, pasteboard, keys, own, screens};
};

} // namespace ondrila::test
