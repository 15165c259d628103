// Every transaction, pending transaction, schedule and template of a sample book, opened in the
// editor and confirmed without a change, keeps its items, amounts, references and exchange
// tokens, also after the book is saved and read again.

#include "app/AppData.h"
#include "app/TransactionController.h"
#include "model/Books.h"
#include "model/PendingTransaction.h"
#include "model/Schedule.h"
#include "model/TransItem.h"
#include "support/Samples.h"
#include "support/ScriptedQuestions.h"
#include "ui/dialogs/transaction/TransactionDetailsForm.h"

#include "SampleFileHost.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace orvella::test {
namespace {

class SampleEditorHost : public SampleFileHost, public TTransactionFileAccess, public TTransactionEditorFile
{
public:
    SampleEditorHost()
        : fPrefs(fFolder.path(), fLocale, QRect(0, 0, 1440, 900), questions),
          controller(*this, fPrefs, questions, fLocale, [] { return TDate::fromYmd(2024, 5, 15); })
    {
        questions.defaultAnswer = ModalResult::mrYes;
    }

    bool open(const QString &path) { return openDataSet(path, questions); }
    TOrvellaDataSet &dataSet() { return *fDataSet; }

    // TTransactionFileAccess
    Books &books() override { return fDataSet->books(); }
    QStringList &reservedKeys() override { return fReserved; }
    void setFileModified() override {}
    bool checkCutoffDate(int, TDate) override { return true; }
    // TTransactionEditorFile
    bool reservedShortcutKey(int) override { return false; }
    void addReferenceCode(const QString &) override {}
    Extended downloadRate(const QString &, const QString &, Extended current) override { return current; }

    ScriptedQuestions questions;
    TFormatSettings fLocale;

private:
    QTemporaryDir fFolder;
    TApplicationData fPrefs;

public:
    TTransactionController controller;

private:
    QStringList fReserved;
};

/// One line a collection object: date, description, currency and each item with its owner,
/// amount, amount in the transaction's currency, reference and rate.
QStringList describe(const TTransactions &list)
{
    QStringList lines;
    for (int i = 0; i < list.count(); ++i) {
        const TTransaction &t = *list.getItem(i);
        QString line = QString::number(t.date().value()) + u'|' + t.description() + u'|'
                       + (t.ccy() ? t.ccy()->code() : QString());
        for (int k = 0; k < t.transItemCount(); ++k) {
            const TTransItem &item = *t.getTransItem(k);
            line += QStringLiteral("|%1:%2:%3:%4:%5:%6")
                        .arg(item.owner() ? item.owner()->fullName() : QString())
                        .arg(item.amount().raw())
                        .arg(item.amountInTransCcy().raw())
                        .arg(item.reference())
                        .arg(item.isExchange() ? QString::number(static_cast<double>(item.exchangeRate()), 'g', 17) : QString())
                        .arg(&item == t.payeeTransItem() ? QStringLiteral("P") : QString());
        }
        lines << line;
    }
    lines.sort();
    return lines;
}

/// The lines of `actual` that `expected` lacks, and the other way round, readable.
std::string difference(const QStringList &actual, const QStringList &expected)
{
    std::string text;
    int shown = 0;
    for (const QString &line : actual)
        if (!expected.contains(line) && shown++ < 6)
            text += "\n  now:  " + line.toStdString();
    shown = 0;
    for (const QString &line : expected)
        if (!actual.contains(line) && shown++ < 6)
            text += "\n  was:  " + line.toStdString();
    return text;
}

TEST(TransactionEditorSamples, ConfirmingWithoutAChangeKeepsEveryObject)
{
    if (samplesFolder().isEmpty())
        GTEST_SKIP() << samplesMissingReason().toStdString();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("household.ovl"));
    ASSERT_TRUE(QFile::copy(QDir(samplesFolder()).filePath(QStringLiteral("household.ovl")), path));
    SampleEditorHost host;
    ASSERT_TRUE(host.open(path));
    Books &books = host.books();
    const QStringList before[] = {describe(books.transactions()), describe(books.pendingTransactions()),
                                  describe(books.schedules()), describe(books.templates())};

    TfmTransactionDetails form(host.controller, host, host.questions, host.fLocale);
    form.setShortDateFormat(host.fLocale.shortDateFormat);
    form.setReferenceCodes(host.dataSet().referenceCodes());
    form.setCurrencies(&books.currencies());
    form.setAccounts(&books.accounts());
    form.setCategories(&books.categories());
    form.setPayees(&books.payees());
    int edited = 0;
    for (TTransactions *list : std::initializer_list<TTransactions *>{&books.transactions(), &books.pendingTransactions(),
                                                                     &books.schedules(), &books.templates()}) {
        // Replacing moves an object within its list: the objects are taken first.
        std::vector<TTransaction *> objects;
        for (int i = 0; i < list->count(); ++i)
            objects.push_back(list->getItem(i));
        for (TTransaction *object : objects) {
            form.lookForControlChanges();
            form.setTransaction(object);
            form.setIsNew(false);
            form.show();
            for (int step = 0; step < 8 && form.isVisible(); ++step) {
                if (form.okButtonShown()->isVisible())
                    form.okButtonShown()->click();
                else
                    form.nextButton()->click();
            }
            ASSERT_FALSE(form.isVisible()) << object->description().toStdString() << ": "
                                           << (host.questions.shown().empty() ? std::string()
                                                   : host.questions.shown().back().text.toStdString());
            ++edited;
        }
    }
    EXPECT_GT(edited, 20);
    const QStringList after[] = {describe(books.transactions()), describe(books.pendingTransactions()),
                                 describe(books.schedules()), describe(books.templates())};
    for (int k = 0; k < 4; ++k)
        EXPECT_TRUE(after[k] == before[k]) << "collection " << k << difference(after[k], before[k]);

    ASSERT_TRUE(host.dataSet().saveDataToFile());
    SampleEditorHost reread;
    ASSERT_TRUE(reread.open(path));
    const QStringList reopened[] = {describe(reread.books().transactions()), describe(reread.books().pendingTransactions()),
                                    describe(reread.books().schedules()), describe(reread.books().templates())};
    for (int k = 0; k < 4; ++k)
        EXPECT_TRUE(reopened[k] == before[k]) << "collection " << k << " after save and reopen"
                                              << difference(reopened[k], before[k]);
}

} // namespace
} // namespace orvella::test
