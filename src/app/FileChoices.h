#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace orvella {

/// How a password request ended.
enum class TPasswordRequestResult {
    accepted,          // the entry matched the file's digest
    cancelled,         // Cancel, "X" or Esc
    tooManyAttempts,   // five wrong entries in a row
};

struct TPasswordRequest
{
    TPasswordRequestResult result = TPasswordRequestResult::cancelled;
    /// The accepted entry, trimmed; empty unless accepted.
    QString password;
};

/// What the file controller asks the user for in the middle of an operation: a file to open or
/// to save as, and the password of a protected file. The windows answer with file dialogs and the
/// password dialogs; tests answer from a script.
class FileChoices
{
public:
    /// Whether a trimmed entry is the file's password. The controller hashes it, so no window
    /// handles the digest.
    using TPasswordCheck = std::function<bool(const QString &password)>;

    virtual ~FileChoices() = default;

    /// An existing data file chosen by the user, starting in `initialFolder`; empty when cancelled.
    virtual QString selectFileToOpen(const QString &initialFolder) = 0;
    /// The path to save to, starting in `initialFolder` with `presetName` filled in (empty for
    /// none); the user has agreed to replace an existing file. Empty when cancelled.
    virtual QString selectFileToSaveAs(const QString &initialFolder, const QString &presetName) = 0;
    /// Asks for the password of `fileName` (a full path) until the entry passes `check`, the user
    /// gives up, or five wrong entries were made.
    virtual TPasswordRequest requestFilePassword(const TPasswordCheck &check, const QString &fileName) = 0;
    /// Makes the user wait `seconds` before anything else can be done.
    virtual void showDelay(int seconds) = 0;
    /// Asks which of the supported currencies `fileName` (a full path), a file of the
    /// single-currency generations, is in, `defaultIndex` selected at first; the full name
    /// chosen, or empty when cancelled.
    virtual QString selectLegacyLocalCurrency(const QStringList &currencyNames, int defaultIndex,
                                              const QString &fileName) = 0;
};

} // namespace orvella
