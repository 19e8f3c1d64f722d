#pragma once

#include <QHttpServer>

namespace ondrila {

class DevServer;

// The billing routes under v1/billing, and the server's own checkout and billing-portal pages
// whose addresses checkout and portal answer. A checkout page, bound to the account, plan and
// interval, links "pay" (a new subscription; the browser goes to
// "<scheme>://billing?subscription_id=<id>&status=complete") and "cancel" (to
// "<scheme>://billing?status=cancelled"); a used or foreign checkout link is refused. With
// DevBilling::purchasesNeedSync a purchase shows in v1/me only once v1/billing/sync names its id;
// a sync naming an id that is not the account's answers 404. The portal page links
// "cancel-plan" ("Cancel plan": canceling until the period end, then back to
// "<scheme>://billing") and "return" ("<scheme>://billing").
void addBillingRoutes(DevServer& server, QHttpServer& http);

} // namespace ondrila
