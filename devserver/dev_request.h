#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrlQuery>

namespace ondrila {

// What reached the development server for one request on a v1 route.
struct DevRequest {
    QString method{};
    QString path{};
    QUrlQuery query{};
    QByteArray authorization{};
    QByteArray contentType{};
    QByteArray body{};              // whole body (socket: binary frames concatenated); a transcription's audio
                                    // only while the server keeps it (DevServer::setKeepsAudio)
    qint64 bodyBytes = 0;           // how much of the body arrived, kept or not
    QList<QByteArray> frames{};     // socket: binary frames in arrival order (empty ones included), when kept
    QList<QByteArray> textFrames{}; // socket: text frames
    int closeCode = -1;             // socket: close code the client sent, -1 if none
    bool chunked = false;           // body came as Transfer-Encoding: chunked
    qint64 toneMs = -1;             // transcription: how much of the expected tone its audio held, -1 if none expected
    double answerMs = -1;           // transcription: milliseconds (fractional) from the end of its audio (socket: the
                                    // end message; upload: the last body byte) to its answer written, tone analysis and
                                    // scripted delay included; -1 until answered
};

} // namespace ondrila
