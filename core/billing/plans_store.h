#pragma once

#include "core/api/billing_api.h"
#include "core/api/plan_catalog.h"

#include <QObject>

#include <memory>

namespace ondrila {

// The plan catalogue the plan screens show: the one built into the program until the account
// server's loads, then the last one loaded. Never cleared, not even by a sign-out. Main thread.
class PlansStore : public QObject {
    Q_OBJECT
    Q_PROPERTY(ondrila::PlanCatalog catalog READ catalog WRITE setCatalog NOTIFY catalogChanged)

public:
    PlansStore(std::shared_ptr<BillingAPI> api, PlanCatalog catalog, QObject* parent = nullptr);

    const PlanCatalog& catalog() const { return m_catalog; }
    // Notifies only when the catalogue differs.
    void setCatalog(const PlanCatalog& catalog);

    // Loads the server's catalogue. One without paid plans, and any failure, keep the catalogue
    // shown so far, silently. Overlapping loads are allowed: the last to finish wins.
    QCoro::Task<void> load();

Q_SIGNALS:
    void catalogChanged();

private:
    const std::shared_ptr<BillingAPI> m_api;
    PlanCatalog m_catalog;
};

} // namespace ondrila
