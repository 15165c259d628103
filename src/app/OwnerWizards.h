#pragma once

#include <QString>

namespace orvella {

class TAccount;
class TCategory;
class TCustomAccount;
class TPayee;

/// The new-owner wizards, as the owner controllers need them when a typed path names an owner
/// that does not exist yet. The windows run the real wizards (which place the new owner and let
/// its controller announce it); tests create owners from a script.
class TOwnerWizards
{
public:
    virtual ~TOwnerWizards() = default;

    /// The new account (`mainSelected`) or sub-account of `mainAccount`, preset with `name`;
    /// nullptr when cancelled.
    virtual TCustomAccount *newAccount(bool mainSelected, TAccount *mainAccount, const QString &name) = 0;
    /// The new category or group under `parent` (nullptr: top level); nullptr when cancelled.
    virtual TCategory *newCategory(bool isGroup, TCategory *parent, const QString &name) = 0;
    virtual TPayee *newPayee(const QString &name) = 0;
};

/// What the owner controllers ask of the main window in the middle of an operation.
class TOwnerView
{
public:
    virtual ~TOwnerView() = default;

    /// Reloads the register on screen when it shows the account's items (its own node, or for a
    /// sub-account its main account's register that shows internal transfers); true when it did.
    virtual bool refreshRegisterFor(const TCustomAccount &account) = 0;
};

} // namespace orvella
