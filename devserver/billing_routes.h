#pragma once

#include <QHttpServer>

namespace ondrila {

class DevServer;

// The billing routes under v1/billing, and the server's own checkout and billing-portal pages
// (/billing/checkout, /billing/portal) whose addresses checkout and portal answer. Opening the
// checkout page completes the purchase at once.
void addBillingRoutes(DevServer& server, QHttpServer& http);

} // namespace ondrila
