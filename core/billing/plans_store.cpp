#include "core/billing/plans_store.h"

#include <QPointer>

namespace ondrila {

PlansStore::PlansStore(std::shared_ptr<BillingAPI> api, PlanCatalog catalog, QObject* parent)
    : QObject(parent)
    , m_api(std::move(api))
    , m_catalog(std::move(catalog))
{
}

void PlansStore::setCatalog(const PlanCatalog& catalog)
{
    if (m_catalog == catalog)
        return;
    m_catalog = catalog;
    Q_EMIT catalogChanged();
}

QCoro::Task<void> PlansStore::load()
{
    const QPointer<PlansStore> self(this);
    const std::shared_ptr<BillingAPI> api = m_api;
    std::optional<PlanCatalog> loaded;
    try {
        loaded = co_await api->plans();
    } catch (...) {
    }
    if (self && loaded && !loaded->plans.isEmpty())
        self->setCatalog(*loaded);
}

} // namespace ondrila
