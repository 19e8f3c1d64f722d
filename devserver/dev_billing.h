#pragma once

#include <QHash>
#include <QString>

#include <optional>

namespace ondrila {

// The billing side of the development server: the checkout and portal pages handed out, and a
// purchase waiting for its synchronisation.
struct DevBilling {
    // A checkout page, bound to the account, plan and interval it was asked for; usable once.
    struct Checkout {
        QString accountId;
        QString plan;
        QString interval;
        bool used = false;
    };
    // A paid purchase that v1/me shows only once v1/billing/sync names its subscription.
    struct Purchase {
        QString subscriptionId;
        QString plan;
        QString interval;
    };

    // The program's URL scheme the pages send the browser back to.
    QString urlScheme = QStringLiteral("ondrila");
    // When set, a purchase shows in v1/me only after a sync that names its subscription id.
    bool purchasesNeedSync = false;

    QHash<QString, Checkout> checkouts; // by the token in the page's address
    QHash<QString, QString> portals;    // token → account id
    std::optional<QString> subscriptionId; // of the account's subscription, once bought
    std::optional<Purchase> pending;

    // A token no one can guess, for a page's address.
    static QString newToken();
};

} // namespace ondrila
