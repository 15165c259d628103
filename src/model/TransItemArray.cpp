#include "TransItemArray.h"

#include <algorithm>
#include <new>
#include <utility>

namespace orvella {
namespace {

TTransItemArray::Item *allocatePlaces(int count)
{
    return static_cast<TTransItemArray::Item *>(poolAllocate(static_cast<std::size_t>(count) * sizeof(TTransItemArray::Item)));
}

void releasePlaces(TTransItemArray::Item *places, int count)
{
    poolRelease(places, static_cast<std::size_t>(count) * sizeof(TTransItemArray::Item));
}

} // namespace

void TTransItemArray::grow()
{
    const int capacity = std::min(largest, std::max(4, 2 * int(fCapacity)));
    if (capacity == fCapacity)
        throw std::length_error("more items than a transaction holds");
    Item *places = allocatePlaces(capacity);
    for (int i = 0; i < fCount; ++i) {
        new (places + i) Item(std::move(fData[i]));
        fData[i].~Item();
    }
    if (fData)
        releasePlaces(fData, fCapacity);
    fData = places;
    fCapacity = static_cast<std::uint16_t>(capacity);
}

void TTransItemArray::push_back(Item item)
{
    if (fCount == fCapacity)
        grow();
    new (fData + fCount) Item(std::move(item));
    ++fCount;
}

void TTransItemArray::insert(int index, Item item)
{
    if (fCount == fCapacity)
        grow();
    new (fData + fCount) Item();
    ++fCount;
    std::move_backward(fData + index, fData + fCount - 1, fData + fCount);
    fData[index] = std::move(item);
}

TTransItemArray::Item TTransItemArray::take(int index)
{
    Item item = std::move(fData[index]);
    std::move(fData + index + 1, fData + fCount, fData + index);
    --fCount;
    fData[fCount].~Item();
    return item;
}

void TTransItemArray::makePlaces(int count)
{
    clear();
    if (count == 0)
        return;
    fData = allocatePlaces(count);
    for (int i = 0; i < count; ++i)
        new (fData + i) Item();
    fCount = fCapacity = static_cast<std::uint16_t>(count);
}

void TTransItemArray::clear()
{
    for (int i = 0; i < fCount; ++i)
        fData[i].~Item();
    if (fData)
        releasePlaces(fData, fCapacity);
    fData = nullptr;
    fCount = fCapacity = 0;
}

} // namespace orvella
