#include "Payee.h"

#include "BooksContext.h"
#include "RangeFlows.h"
#include "TransItem.h"

namespace orvella {

TPayee::~TPayee()
{
    context().ownerDestroyed(*this);
}

TPayeeTransItem *TPayee::getItem(int index) const
{
    return static_cast<TPayeeTransItem *>(getTransItem(index));
}

TPayee::SummaryFigures TPayee::getSummaryFigures(const TDateRange &dateRange)
{
    recalc();
    SummaryFigures figures;
    if (const std::optional<RangeFlows> flows = RangeFlows::of(*this, dateRange)) {
        figures.paid = flows->outflow;
        figures.received = flows->inflow;
    }
    return figures;
}

TPayee *TPayees::getPayeeAtIndex(int index) const
{
    return static_cast<TPayee *>(getItemAtIndex(index));
}

int TPayees::freeUnusedPayees()
{
    int freed = 0;
    for (int i = count() - 1; i >= 0; --i) {
        if (getItemAtIndex(i)->isInUse())
            continue;
        deleteitemAtIndex(i); // freed as the returned owner goes
        ++freed;
    }
    return freed;
}

} // namespace orvella
