#pragma once

#include "ImportFile.h"

#include <QString>

#include <memory>
#include <unordered_set>
#include <vector>

namespace orvella {

class Questions;
class TTransItemOwner;

/// One split line of the record being read: an owner and the amount that moves into it.
class TWorkItem
{
public:
    TWorkItem(TTransItemOwner *owner, Money amount) : fOwner(owner), fAmount(amount) {}
    TTransItemOwner *owner() const { return fOwner; }
    Money amount() const { return fAmount; }
    void setAmount(Money amount) { fAmount = amount; }

private:
    TTransItemOwner *fOwner;
    Money fAmount;
};

/// Reads a QIF file: account lists, category lists and bank-like transaction lists (everything
/// else is skipped). Records with category or transfer lines become pending transactions with
/// those items; the others go through the import mappings. Amounts follow the regional number
/// format, dates the field order chosen in the wizard.
class TQIFImportFile : public TImportFile
{
public:
    /// The three date orders the wizard offers, in its order.
    static const QString dateFormatYMD;
    static const QString dateFormatMDY;
    static const QString dateFormatDMY;

    /// The date order that the program's short date format suggests, by its first letter.
    static const QString &dateFormatForShortDateFormat(const QString &shortDateFormat);

    TQIFImportFile(Books &books, Questions &questions);
    ~TQIFImportFile() override;

    /// "Year, Month, Day", "Month, Day, Year" or "Day, Month, Year".
    const QString &dateFormat() const { return fDateFormat; }
    void setDateFormat(const QString &format) { fDateFormat = format; }

    void prepare() override;

    /// The date order that the file's first decisive date line shows: 0 year, month, day; 1 month,
    /// day, year; 2 day, month, year; -1 when no date line decides (`sample` is then the last
    /// date text read). A file without date lines is read year, month, day.
    static int detectQIFDateFormat(const QStringList &lines, QString &sample);

protected:
    void addPendingTransaction() override;

private:
    void processLine();
    void processAccountLine(const QString &value);
    void processCategoryLine(const QString &value);
    void processTransactionLine(const QString &value);
    void resetRecord();

    /// False when the line was refused and the reading stops.
    bool qifDate(const QString &text, TDate &date);
    bool qifAmount(const QString &text, Money &amount);

    TAccount *accountByName(const QString &name);
    TAccountType *accountTypeByName(const QString &name);
    /// The category at the end of a ":"-separated path, created level by level where missing;
    /// null when the path names nothing.
    TCategory *categoryByPath(const QString &path);
    void setCategoryTreeType(TCategory &category, TCategoryType type);
    TPayee *payeeByName(const QString &name);
    bool isNewOwner(const TTransItemOwner *owner) const;

    void applyPayee();
    TWorkItem *addWorkItem(const QString &value);
    void applySplitAmount(const QString &value);
    void addWorkTransItem(const TWorkItem &workItem, TPendingTransaction &transaction);
    void mergeWorkItem(TTransItem &item, const TWorkItem &workItem);

    Questions &fQuestions;

    QString fAccountTypeName;
    TCategoryType fCategoryType = TCategoryType::ctExpense;
    QChar fCode;
    QString fDateFormat;
    QString fDescription;
    std::vector<std::unique_ptr<TWorkItem>> fItemList;
    TWorkItem *fLWorkItem = nullptr;
    int fMinBalance = 0;
    QString fName;
    TPayee *fPayee = nullptr;
    Money fPayeeAmount;
    QString fPayeeName;
    bool fTypeAccount = false;
    bool fTypeCat = false;
    bool fTypeTrans = false;
    Money fUnassignedAmount;
    TWorkItem *fWorkItem = nullptr;
    /// Owners that this import created, which a split amount may still give a type.
    std::unordered_set<const TTransItemOwner *> fCreated;
};

} // namespace orvella
