#pragma once

// Books in US dollars with a transaction controller over them, a scripted message box, a fixed
// clock and dates shown as dd/MM/yyyy.

#include "app/AppData.h"
#include "app/TransactionController.h"
#include "model/BooksFixture.h"
#include "support/ScriptedQuestions.h"

#include <QRect>
#include <QTemporaryDir>

#include <deque>
#include <memory>
#include <utility>
#include <vector>

namespace transtest {

using namespace orvella;
using namespace bookstest;

/// The open file as the controller sees it: these books, their reserved keys, a modified
/// flag and scripted answers to the cut-off question.
class FakeFile : public TTransactionFileAccess
{
public:
    explicit FakeFile(Books &books) : fBooks(books) {}

    Books &books() override { return fBooks; }
    QStringList &reservedKeys() override { return keys; }
    void setFileModified() override { modified = true; }
    bool checkCutoffDate(int kind, TDate date) override
    {
        cutoffAsked.emplace_back(kind, date);
        if (cutoffAnswers.empty())
            return true;
        const bool answer = cutoffAnswers.front();
        cutoffAnswers.pop_front();
        return answer;
    }

    QStringList keys;
    bool modified = false;
    std::vector<std::pair<int, TDate>> cutoffAsked;
    std::deque<bool> cutoffAnswers;

private:
    Books &fBooks;
};

class TransactionTest : public BooksTest
{
protected:
    TransactionTest()
    {
        locale.shortDateFormat = QStringLiteral("dd/MM/yyyy");
        settings = std::make_unique<TApplicationData>(dir.path(), locale, QRect(0, 0, 1440, 900), questions);
        controller = std::make_unique<TTransactionController>(file, *settings, questions, locale,
                                                              [this] { return now; });
    }

    /// A schedule of the local currency placed in the books.
    TTransactionSchedule &addSchedule(TDate date, std::initializer_list<Item> items, TFrequency frequency,
                                      bool autoAccept, const QString &description = QString())
    {
        auto schedule = build<TTransactionSchedule>(date, items);
        schedule->setDescription(description);
        schedule->setDescriptionDate(date);
        schedule->setRepeatFrequency(frequency);
        schedule->setRepeatCount(1);
        schedule->setIsAutoAccept(autoAccept);
        TTransactionSchedule &result = *schedule;
        books.schedules().placeSchedule(std::move(schedule));
        return result;
    }

    std::vector<QString> shownTexts() const
    {
        std::vector<QString> texts;
        for (const auto &shown : questions.shown())
            texts.push_back(shown.text);
        return texts;
    }

    static std::vector<TDate> datesOf(const TTransactions &list)
    {
        std::vector<TDate> dates;
        for (int i = 0; i < list.count(); ++i)
            dates.push_back(list.getItem(i)->date());
        return dates;
    }

    QTemporaryDir dir;
    orvella::test::ScriptedQuestions questions;
    TFormatSettings locale;
    std::unique_ptr<TApplicationData> settings;
    FakeFile file{books};
    TDate now = TDate(TDate::fromYmd(2024, 3, 20).value() + 0.5);
    std::unique_ptr<TTransactionController> controller;
};

} // namespace transtest
