#pragma once

#include "model/CommonTypes.h"

#include <QString>

namespace orvella {

/// What a data set asks of the program while it loads or saves: the file controller answers in
/// the program, tests answer directly.
class TDataFileHost
{
public:
    virtual ~TDataFileHost() = default;
    /// The name of a supported currency for its three-letter code ("Euro" for "EUR"); empty when
    /// the code is not a supported one.
    virtual QString currencyNameForCode(const QString &code) const = 0;
    /// Asks the user for the password of a protected file; only a password whose digest equals
    /// the stored one comes back. Empty when the user gave up.
    virtual QString requestFilePassword(const TDigest &digest, const QString &fileName) = 0;
    /// The absolute index of the main window's home node at the moment of writing.
    virtual int homeNodeIndex() const = 0;
    /// Asks the user which currency a file of the single-currency generations is in: the full
    /// name of a supported currency, or empty when the user gave up.
    virtual QString localCurrencyForLegacyFile(const QString &fileName) = 0;
    /// A backup folder that an older file names, an existing absolute folder: the preference takes
    /// it only while it is still empty.
    virtual void setBackupLocation(const QString &folder) = 0;
};

} // namespace orvella
