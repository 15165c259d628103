#pragma once

#include "ObjectPool.h"
#include "TransItem.h"

#include <cstdint>
#include <memory>

namespace orvella {

/// The items of one transaction in the order of their positions: an array from the pools with a
/// 16-bit count and capacity, in the room of a pointer and a half, so that the transaction's own
/// fields fit beside it. A transaction holds at most 65,535 items.
class TTransItemArray
{
public:
    using Item = std::unique_ptr<TTransItem>;
    static constexpr int largest = 65535;

    TTransItemArray() = default;
    ~TTransItemArray() { clear(); }
    TTransItemArray(const TTransItemArray &) = delete;
    TTransItemArray &operator=(const TTransItemArray &) = delete;

    int size() const { return fCount; }
    bool empty() const { return fCount == 0; }
    Item &operator[](int index) { return fData[index]; }
    const Item &operator[](int index) const { return fData[index]; }
    Item *begin() { return fData; }
    Item *end() { return fData + fCount; }
    const Item *begin() const { return fData; }
    const Item *end() const { return fData + fCount; }
    const Item *data() const { return fData; }

    /// Appends `item`; the caller keeps to `largest`.
    void push_back(Item item);
    void insert(int index, Item item);
    /// Takes the item at `index` out; those after it move up.
    Item take(int index);
    /// Empties the array and gives it `count` empty places, exactly as many as that.
    void makePlaces(int count);
    void clear();

private:
    void grow();

    Item *fData = nullptr;
    std::uint16_t fCount = 0;
    std::uint16_t fCapacity = 0;
};

} // namespace orvella
