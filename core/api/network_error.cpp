#include "core/api/network_error.h"

#include <QNetworkInformation>

#include <curl/curl.h>

namespace ondrila {

NetworkErrorCode networkErrorCode(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::OperationCanceledError:
        return NetworkErrorCode::cancelled;
    case QNetworkReply::TimeoutError:
    case QNetworkReply::ProxyTimeoutError:
        return NetworkErrorCode::timedOut;
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
        return NetworkErrorCode::notConnectedToInternet;
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::ProxyConnectionClosedError:
        return NetworkErrorCode::networkConnectionLost;
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::ProxyNotFoundError:
        return NetworkErrorCode::cannotFindHost;
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::ProxyConnectionRefusedError:
        return NetworkErrorCode::cannotConnectToHost;
    case QNetworkReply::SslHandshakeFailedError:
        return NetworkErrorCode::secureConnectionFailed;
    default:
        return NetworkErrorCode::other;
    }
}

NetworkErrorCode networkErrorCode(QAbstractSocket::SocketError error)
{
    switch (error) {
    case QAbstractSocket::SocketTimeoutError:
    case QAbstractSocket::ProxyConnectionTimeoutError:
        return NetworkErrorCode::timedOut;
    case QAbstractSocket::NetworkError:
        return NetworkErrorCode::notConnectedToInternet;
    case QAbstractSocket::RemoteHostClosedError:
    case QAbstractSocket::ProxyConnectionClosedError:
        return NetworkErrorCode::networkConnectionLost;
    case QAbstractSocket::HostNotFoundError:
    case QAbstractSocket::ProxyNotFoundError:
        return NetworkErrorCode::cannotFindHost;
    case QAbstractSocket::ConnectionRefusedError:
    case QAbstractSocket::ProxyConnectionRefusedError:
        return NetworkErrorCode::cannotConnectToHost;
    case QAbstractSocket::SslHandshakeFailedError:
    case QAbstractSocket::SslInternalError:
    case QAbstractSocket::SslInvalidUserDataError:
        return NetworkErrorCode::secureConnectionFailed;
    default:
        return NetworkErrorCode::other;
    }
}

NetworkErrorCode networkErrorCodeFromCurl(int curlCode)
{
    switch (static_cast<CURLcode>(curlCode)) {
    case CURLE_ABORTED_BY_CALLBACK:
        return NetworkErrorCode::cancelled;
    case CURLE_OPERATION_TIMEDOUT:
        return NetworkErrorCode::timedOut;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        return NetworkErrorCode::cannotFindHost;
    case CURLE_COULDNT_CONNECT:
        return NetworkErrorCode::cannotConnectToHost;
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
        return NetworkErrorCode::networkConnectionLost;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
        return NetworkErrorCode::secureConnectionFailed;
    default:
        return NetworkErrorCode::other;
    }
}

NetworkErrorCode adjustedForReachability(NetworkErrorCode code, bool networkDown)
{
    if (networkDown && code != NetworkErrorCode::cancelled)
        return NetworkErrorCode::notConnectedToInternet;
    return code;
}

bool networkIsDown()
{
    static const bool loaded = QNetworkInformation::loadBackendByFeatures(
        QNetworkInformation::Feature::Reachability);
    const QNetworkInformation* information = QNetworkInformation::instance();
    return loaded && information
        && information->reachability() == QNetworkInformation::Reachability::Disconnected;
}

} // namespace ondrila
