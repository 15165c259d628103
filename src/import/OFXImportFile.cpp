#include "OFXImportFile.h"

#include "StatementText.h"

#include "model/CommonUnit.h"

#include <QDate>

namespace orvella {

namespace {

const QString closeTrans = QStringLiteral("</STMTTRN>");
const QString closeTransP = QStringLiteral("</STMTTRNP>");

/// "YYYYMMDD" and whatever time and zone follow; a shorter text is today.
bool ofxDate(const QString &text, TDate today, TDate &date)
{
    if (text.size() < 8) {
        date = today;
        return true;
    }
    auto number = [&text](qsizetype from, qsizetype length, int &value) {
        bool ok = false;
        const QStringView digits = QStringView(text).mid(from, length);
        for (QChar c : digits)
            if (c < u'0' || c > u'9')
                return false;
        value = digits.toInt(&ok);
        return ok;
    };
    int year = 0;
    int month = 0;
    int day = 0;
    if (!number(0, 4, year) || !number(4, 2, month) || !number(6, 2, day))
        return false;
    if (year < 1 || !QDate::isValid(year, month, day))
        return false;
    date = TDate::fromYmd(year, month, day);
    return true;
}

} // namespace

void TOFXImportFile::prepare()
{
    showStatus(QStringLiteral("Verifying import file..."));
    fGoodToGo = !fStringList.isEmpty();
    if (fGoodToGo) {
        // One text without line ends and tabs, then one piece per transaction element.
        QString text = fStringList.join(QString());
        text.remove(u'\t');
        text.replace(closeTrans, closeTrans + u'\n');
        text.replace(closeTransP, closeTransP + u'\n');
        QStringList pieces = splitStatementLines(text);
        // What follows the last closing element (balances, closing aggregates) is not read; a
        // text that ends right after one keeps it.
        if (!pieces.isEmpty() && !pieces.last().endsWith(closeTrans) && !pieces.last().endsWith(closeTransP))
            pieces.removeLast();
        for (const QString &piece : std::as_const(pieces)) {
            fImportLine = piece;
            if (!processTransaction()) {
                fGoodToGo = false;
                break;
            }
        }
    }
    showStatus(QString());
}

QString TOFXImportFile::tagValue(const QString &tagName) const
{
    const QString open = u'<' + tagName + u'>';
    const qsizetype at = fImportLine.indexOf(open);
    if (at < 0)
        return {};
    const qsizetype start = at + open.size();
    static const QString cdataOpen = QStringLiteral("<![CDATA[");
    if (QStringView(fImportLine).mid(start).startsWith(cdataOpen)) {
        const qsizetype from = start + cdataOpen.size();
        const qsizetype end = fImportLine.indexOf(QStringLiteral("]]>"), from);
        return end < 0 ? QString() : fImportLine.mid(from, end - from);
    }
    const qsizetype end = fImportLine.indexOf(u'<', start);
    return end < 0 ? QString() : fImportLine.mid(start, end - start);
}

QString TOFXImportFile::transactionTag()
{
    QString name = QStringLiteral("STMTTRN");
    qsizetype at = fImportLine.indexOf(QStringLiteral("<STMTTRN>"));
    if (at < 0) {
        at = fImportLine.indexOf(QStringLiteral("<STMTTRNP>"));
        if (at >= 0)
            name = QStringLiteral("STMTTRNP");
    }
    if (at > 0)
        fImportLine.remove(0, at); // the statement header in front of the first transaction
    return name;
}

bool TOFXImportFile::processTransaction()
{
    const QString element = transactionTag();
    const QString dateTag = element == QLatin1String("STMTTRN") ? QStringLiteral("DTPOSTED") : QStringLiteral("DTTRAN");

    const QString amountText = tagValue(QStringLiteral("TRNAMT")).trimmed();
    QString reference = tagValue(QStringLiteral("CHECKNUM"));
    if (reference.isEmpty())
        reference = tagValue(QStringLiteral("REFNUM"));
    const QString dateText = tagValue(dateTag).trimmed();
    const QString memo = tagValue(QStringLiteral("MEMO")).trimmed();
    const QString name = tagValue(QStringLiteral("NAME")).trimmed();
    const QString transType = tagValue(QStringLiteral("TRNTYPE"));

    // A plain number in the regional decimal separator; no thousands separator.
    TFormatSettings numbers = fFormatSettings;
    numbers.thousandSeparator = QChar();
    if (!tryStrToAmount(amountText, fTransAmount, numbers))
        return false;
    if (!ofxDate(dateText, fToday, fTransDate))
        return false;

    fTransReference.clear();
    if (!reference.isEmpty())
        fTransReference = reference;
    else if (!transType.isEmpty() && !QStringLiteral("CREDIT\\DEBIT\\CHECK\\HOLD\\OTHER").contains(transType))
        fTransReference = transType;

    fImportMapping = nullptr;
    if (!name.isEmpty())
        selectImportMapping(name);
    else if (!memo.isEmpty())
        selectImportMapping(memo);

    fTransDesc = cleanText(name);
    if (!memo.isEmpty())
        fTransDesc += QStringLiteral("; ") + cleanText(memo);
    addPendingTransaction();
    return true;
}

} // namespace orvella
