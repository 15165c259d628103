#pragma once

#include "platform/SafeFile.h"

#include "model/FormatSettings.h"

#include <QChar>
#include <QString>
#include <QStringList>

namespace orvella {

class Questions;
class TAccount;
class TCustomAccountTransItem;
class TTransItemOwner;

/// How the export writes amounts and dates: the QIF currency mask (a leading minus for negatives)
/// and the program's short date format, under the user's regional settings.
struct TQIFExportFormat
{
    QString currencyMaskQIF;
    QString shortDateFormat;
    TFormatSettings settings;
};

/// "L" or "S" and the owner: "[name]" for an account, the full name with ":" between the levels
/// for a category.
void writeQIFOwnerLine(QChar letter, const TTransItemOwner &owner, QStringList &lines);
/// One record for an item of the exported account. Its counter items are the transaction's other
/// account and category items: one gives an "L" line, more give an "L" line for the first and an
/// "S" and "$" pair for each. A "$" amount is what moves into that owner.
void writeQIFTransaction(const TCustomAccountTransItem &item, const TQIFExportFormat &format, QStringList &lines);
/// The whole file for the account's items in date order, lines ended by carriage return and
/// line feed.
QString qifTextForAccount(const TAccount &account, const TQIFExportFormat &format);
/// Writes the account's file, replacing any of that name; a failed write leaves the old file
/// whole. The name is taken without surrounding blanks.
TFileResult exportAccountToQIF(const TAccount &account, const QString &fileName, const TQIFExportFormat &format);
/// The checks before an export, in order: the account has items, the folder exists, an existing
/// file may be written and the user agrees to replace it. False after telling the user.
bool checkExportTarget(const TAccount &account, const QString &fileName, Questions &questions);
/// What the export says when it is done: "3 transactions exported to Checking.qif".
QString exportDoneMessage(int count, const QString &fileName);

/// The file name offered for an account: the folder, the account's name (with "/" and NUL, which
/// no file name may hold, replaced by "_"), "." and the extension.
QString defaultExportFileName(const QString &folder, const QString &accountName, const QString &extension);

} // namespace orvella
