#pragma once

#include "app/input/own_text_field.h"
#include "app/input/pasteboard.h"
#include "app/input/text_io.h"
#include "platform/accessibility/atspi/atspi_accessibility.h"
#include "platform/keys/synthetic_key_ledger.h"
#include "platform/keys/x11/x11_key_synthesizer.h"
#include "platform/pasteboard/qt/qt_clipboard.h"
#include "platform/pasteboard/x11/x11_clipboard_saver.h"

namespace ondrila::test {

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
        clipboard.setContentsReader([this] { return saver.save(Clipboard::saveTimeLimit); });
    }

    SyntheticKeyLedger ledger;
    X11ClipboardSaver saver;
    QtClipboard clipboard;
    X11KeySynthesizer keys {ledger};
    Pasteboard pasteboard {clipboard, keys};
    OwnTextField own {QStringLiteral("ondrila")};
    AtspiAccessibility access;
    TextIO textIO {access, pasteboard, keys, own};
};

} // namespace ondrila::test
