#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace ondrila {

// Turns UTF-8 bytes that arrive in pieces into text without cutting a character at a seam: at
// most three bytes of an unfinished character wait for the next piece. Each ill-formed part
// becomes one U+FFFD.
class UTF8StreamDecoder {
public:
    // The text of every complete character received so far and not yet returned.
    QString push(QByteArrayView bytes);
    // What is left, unfinished characters as U+FFFD; the decoder is empty afterwards.
    QString finish();

    // How many leading bytes of `bytes` end on a complete sequence.
    static qsizetype completePrefixLength(QByteArrayView bytes);

private:
    QByteArray pending_;
};

} // namespace ondrila
