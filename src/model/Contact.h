#pragma once

#include "CommonTypes.h"

#include <QString>

#include <memory>
#include <vector>

namespace orvella {

/// One phone number of a contact.
class TPhone
{
public:
    TPhone() = default;
    TPhone(TPhoneType phoneType, const QString &number) : fNumber(number), fPhoneType(phoneType) {}

    const QString &number() const { return fNumber; }
    void setNumber(const QString &number) { fNumber = number; }
    TPhoneType phoneType() const { return fPhoneType; }
    void setPhoneType(TPhoneType phoneType) { fPhoneType = phoneType; }
    void assign(const TPhone &phone)
    {
        fPhoneType = phone.fPhoneType;
        fNumber = phone.fNumber;
    }

private:
    QString fNumber;
    TPhoneType fPhoneType = TPhoneType::ptHome;
};

/// The phone numbers of one account, payee or contact; owned, never shared with another.
class TPhoneList
{
public:
    int count() const { return static_cast<int>(fList.size()); }
    int lastIndex() const { return count() - 1; }
    TPhone *getItem(int index) const { return fList[static_cast<std::size_t>(index)].get(); }
    void setItem(int index, std::unique_ptr<TPhone> phone) { fList[static_cast<std::size_t>(index)] = std::move(phone); }
    int add(std::unique_ptr<TPhone> phone)
    {
        fList.push_back(std::move(phone));
        return lastIndex();
    }
    void clear() { fList.clear(); }

private:
    std::vector<std::unique_ptr<TPhone>> fList;
};

// The contact structures of the older file formats, built only by the readers of those formats.

/// A postal address of the older formats; the limits are those of the stored fields.
struct TAddress
{
    static constexpr int address1Length = 25;
    static constexpr int address2Length = 25;
    static constexpr int cityProvLength = 40;
    static constexpr int countryLength = 30;
    static constexpr int zipLength = 10;

    QString address1;
    QString address2;
    QString cityProv;
    QString country;
    QString zip;
};

class TContact;

struct TCompany
{
    QString name;
    QString URL;
    std::unique_ptr<TAddress> address;
    std::unique_ptr<TContact> contact;
    TPhoneList phoneList;

    ~TCompany();
};

class TContact
{
public:
    std::unique_ptr<TAddress> address;
    QString email;
    QString firstName;
    QString lastName;
    QString title;
    TCompany *company = nullptr; // reference
    TPhoneList phoneList;
};

inline TCompany::~TCompany() = default;

} // namespace orvella
