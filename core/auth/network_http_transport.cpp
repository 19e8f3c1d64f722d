#include "core/auth/network_http_transport.h"

#include "core/api/request_transfer.h"
#include "core/auth/auth_error.h"

#include <QCoroNetworkReply>

namespace ondrila {

NetworkHttpTransport::NetworkHttpTransport()
{
    network_.setAutoDeleteReplies(false);
}

QCoro::Task<HttpTransport::Answer> NetworkHttpTransport::send(HttpRequest request)
{
    RequestTransfer transfer(network_, request, std::chrono::seconds(60), {});
    co_await transfer.reply();
    const int status = transfer.status();
    if (status == 0)
        throw AuthError::transport(transfer.failure().message());
    co_return HttpTransport::Answer{.status = status, .headers = transfer.headers(), .body = transfer.reply()->readAll()};
}

} // namespace ondrila
