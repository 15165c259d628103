#pragma once

namespace orvella {

class Books;
class TTransItemOwner;

/// The first steps of merging one owner into another: every item of `source` moves to `target`,
/// in the transactions and in the pending transactions, schedules and templates. An item joins
/// the item `target` already has in its transaction, where there is one.
void moveOwnerItems(Books &books, TTransItemOwner &source, TTransItemOwner &target);

} // namespace orvella
