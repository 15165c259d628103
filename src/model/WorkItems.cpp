#include "WorkItems.h"

namespace orvella {

int TWorkTransItems::add(std::unique_ptr<TWorkTransItem> workItem)
{
    fList.push_back(std::move(workItem));
    return lastIndex();
}

void TWorkTransItems::insert(int index, std::unique_ptr<TWorkTransItem> workItem)
{
    fList.insert(fList.begin() + index, std::move(workItem));
}

std::unique_ptr<TWorkTransItem> TWorkTransItems::remove(int index)
{
    std::unique_ptr<TWorkTransItem> item = std::move(fList[static_cast<std::size_t>(index)]);
    fList.erase(fList.begin() + index);
    return item;
}

std::unique_ptr<TWorkTransItem> TWorkTransItems::setWorkItem(int index, std::unique_ptr<TWorkTransItem> workItem)
{
    std::swap(fList[static_cast<std::size_t>(index)], workItem);
    return workItem;
}

} // namespace orvella
