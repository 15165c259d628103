#include "QIFExport.h"

#include "StatementText.h"

#include "model/Account.h"
#include "model/CommonUnit.h"
#include "model/DisplayMask.h"
#include "model/Payee.h"
#include "model/Questions.h"
#include "model/Transaction.h"
#include "model/TransItem.h"

#include <QDir>
#include <QFileInfo>

namespace orvella {

void writeQIFOwnerLine(QChar letter, const TTransItemOwner &owner, QStringList &lines)
{
    if (owner.ownerType() == TItemOwnerType::otAccount)
        lines.append(letter + (u'[' + owner.name() + u']'));
    else
        lines.append(letter + QString(owner.fullName()).replace(u'\\', u':'));
}

void writeQIFTransaction(const TCustomAccountTransItem &item, const TQIFExportFormat &format, QStringList &lines)
{
    const TTransaction &transaction = *item.transaction();
    auto amountText = [&format](Money amount) { return formatAmount(format.currencyMaskQIF, amount, format.settings); };
    lines.append(u'D' + formatDateTime(format.shortDateFormat, transaction.date(), format.settings));
    lines.append(u'T' + amountText(item.amountInTransCcy()));
    lines.append(item.cleared() ? QStringLiteral("CX") : QStringLiteral("C*"));
    if (const QString reference = item.reference(); !reference.isEmpty())
        lines.append(u'N' + reference);
    if (const TTransItem *payeeItem = transaction.payeeTransItem(); payeeItem && payeeItem->owner())
        lines.append(u'P' + payeeItem->owner()->name());
    lines.append(u'M' + transaction.description());

    const TTransItem *remembered = nullptr;
    bool first = true;
    for (int i = 0; i < transaction.transItemCount(); ++i) {
        const TTransItem *counter = transaction.getTransItem(i);
        const TTransItemType type = counter->itemType();
        if (counter == &item || (type != TTransItemType::itAccount && type != TTransItemType::itCategory)
            || !counter->owner())
            continue;
        if (first) {
            writeQIFOwnerLine(u'L', *counter->owner(), lines);
            remembered = counter;
            first = false;
            continue;
        }
        if (remembered) {
            writeQIFOwnerLine(u'S', *remembered->owner(), lines);
            lines.append(u'$' + amountText(remembered->amountInTransCcy()));
            remembered = nullptr;
        }
        writeQIFOwnerLine(u'S', *counter->owner(), lines);
        lines.append(u'$' + amountText(counter->amountInTransCcy()));
    }
    lines.append(QStringLiteral("^"));
}

QString qifTextForAccount(const TAccount &account, const TQIFExportFormat &format)
{
    QStringList lines{QStringLiteral("!Type:Bank")};
    for (int i = 0; i < account.transItemCount(); ++i)
        writeQIFTransaction(*account.getItem(i), format, lines);
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

TFileResult exportAccountToQIF(const TAccount &account, const QString &fileName, const TQIFExportFormat &format)
{
    return writeFileSafely(fileName.trimmed(), encodeExportText(qifTextForAccount(account, format)));
}

bool checkExportTarget(const TAccount &account, const QString &fileName, Questions &questions)
{
    if (account.transItemCount() == 0) {
        questions.inform(QStringLiteral("The ") + account.displayName()
                         + QStringLiteral(" account does not have any transactions to export."));
        return false;
    }
    const QFileInfo target(fileName.trimmed());
    if (!target.absoluteDir().exists()) {
        questions.inform(QStringLiteral("File folder does not exist.\n\nPlease select an existing folder or create the "
                                        "complete path to the file selected."));
        return false;
    }
    if (target.exists()) {
        // The owner's write bit, which decides even for a user whom the system lets write anyway.
        if (!(target.permissions() & QFileDevice::WriteOwner)) {
            questions.inform(QStringLiteral("Export file selected is read-only.\n\nPlease select a different file or "
                                            "remove the read-only attribute on this one."));
            return false;
        }
        if (!questions.confirm(QStringLiteral("Export file selected already exists.\n\nOverwrite it?")))
            return false;
    }
    return true;
}

QString exportDoneMessage(int count, const QString &fileName)
{
    return QString::number(count) + QStringLiteral(" transaction") + (count == 1 ? QString() : QStringLiteral("s"))
        + QStringLiteral(" exported to ") + QFileInfo(fileName.trimmed()).fileName();
}

QString defaultExportFileName(const QString &folder, const QString &accountName, const QString &extension)
{
    QString name = accountName;
    name.replace(u'/', u'_').replace(QChar(u'\0'), u'_');
    return folder + name + u'.' + extension;
}

} // namespace orvella
