#pragma once

#include "Contact.h"
#include "DateRange.h"
#include "Money.h"
#include "TransItemOwner.h"

#include <QString>

namespace orvella {

class TPayeeTransItem;

/// Someone transactions are paid to or received from, with address, contact and online access.
class TPayee : public TTransItemOwner
{
public:
    explicit TPayee(TBooksContext &context) : TTransItemOwner(context) {}
    /// No import mapping keeps pointing at it.
    ~TPayee() override;

    const QString &address() const { return fAddress; }
    void setAddress(const QString &value) { fAddress = value; }
    const QString &contactEmail() const { return fContactEmail; }
    void setContactEmail(const QString &value) { fContactEmail = value; }
    const QString &contactFirstName() const { return fContactFirstName; }
    void setContactFirstName(const QString &value) { fContactFirstName = value; }
    const QString &contactLastName() const { return fContactLastName; }
    void setContactLastName(const QString &value) { fContactLastName = value; }
    TPhoneList &contactPhones() { return fContactPhones; }
    const TPhoneList &contactPhones() const { return fContactPhones; }
    const QString &contactTitle() const { return fContactTitle; }
    void setContactTitle(const QString &value) { fContactTitle = value; }
    const QString &password() const { return fPassword; }
    void setPassword(const QString &value) { fPassword = value; }
    const QString &userID() const { return fUserID; }
    void setUserID(const QString &value) { fUserID = value; }
    const QString &webLink() const { return fWebLink; }
    void setWebLink(const QString &value) { fWebLink = value; }

    TItemOwnerType ownerType() const override { return TItemOwnerType::otPayee; }
    TPayeeTransItem *getItem(int index) const;

    /// Money that came from the payee and went to it within a period.
    struct SummaryFigures
    {
        Money paid;
        Money received;
    };
    SummaryFigures getSummaryFigures(const TDateRange &dateRange);

private:
    QString fAddress;
    QString fContactEmail;
    QString fContactFirstName;
    QString fContactLastName;
    TPhoneList fContactPhones;
    QString fContactTitle;
    QString fPassword;
    QString fUserID;
    QString fWebLink;
};

/// The payees of the books, in case-insensitive name order.
class TPayees : public TTransItemOwners
{
public:
    TPayee *getPayeeAtIndex(int index) const;
    /// Frees every payee that nothing uses; returns how many.
    int freeUnusedPayees();
};

} // namespace orvella
