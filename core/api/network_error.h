#pragma once

#include <QAbstractSocket>
#include <QNetworkReply>

namespace ondrila {

// Why a transfer failed, whichever network stack reported it.
enum class NetworkErrorCode {
    cancelled,
    timedOut,
    notConnectedToInternet,
    networkConnectionLost,
    cannotFindHost,
    cannotConnectToHost,
    secureConnectionFailed,
    other,
};

NetworkErrorCode networkErrorCode(QNetworkReply::NetworkError error);
NetworkErrorCode networkErrorCode(QAbstractSocket::SocketError error);
// `curlCode` is a CURLcode.
NetworkErrorCode networkErrorCodeFromCurl(int curlCode);

// A failure while the machine has no network at all is reported as being offline; a
// cancellation stays a cancellation.
NetworkErrorCode adjustedForReachability(NetworkErrorCode code, bool networkDown);

// True when the system reports that no network is reachable. False when it cannot tell.
bool networkIsDown();

} // namespace ondrila
