#pragma once

// Books with lists over them: a fixed clock, US formats, the preferences in a throw-away folder,
// and Qt's model tester watching every list a test makes.

#include "model/BooksFixture.h"
#include "support/FixedListEnvironment.h"
#include "support/ScriptedQuestions.h"

#include "app/AppData.h"
#include "ui/main/lists/ListEnvironment.h"
#include "ui/main/lists/ListViewDelegate.h"

#include <QAbstractItemModelTester>
#include <QColor>
#include <QRect>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace liststest {

using namespace orvella;
using namespace bookstest;

using FixedEnvironment = test::FixedListEnvironment;

class ListsTest : public BooksTest
{
protected:
    ListsTest() : preferences(std::make_unique<TApplicationData>(folder.path(), TFormatSettings(), QRect(0, 0, 1440, 900), questions)) {}

    /// A list of the given kind, watched by the model tester for as long as the test runs.
    template <typename List> List &make(TListView *view = nullptr)
    {
        auto list = std::make_unique<List>(environment, *preferences, view);
        List &result = *list;
        testers.push_back(std::make_unique<QAbstractItemModelTester>(
            list.get(), QAbstractItemModelTester::FailureReportingMode::Fatal));
        lists.push_back(std::move(list));
        return result;
    }

    static QString cell(const TCustomListViewDelegate &list, int row, int column)
    {
        return list.data(list.index(row, column)).toString();
    }
    /// The texts of one column, top to bottom.
    static QStringList column(const TCustomListViewDelegate &list, int column)
    {
        QStringList texts;
        for (int row = 0; row < list.rowCount(); ++row)
            texts << cell(list, row, column);
        return texts;
    }

    /// The texts of one row, left to right.
    static QStringList rowTexts(const TCustomListViewDelegate &list, int row)
    {
        QStringList texts;
        for (int c = 0; c < list.columnCount(); ++c)
            texts << cell(list, row, c);
        return texts;
    }
    /// Whether the cell is drawn in red.
    static bool red(const TCustomListViewDelegate &list, int row, int column)
    {
        return list.data(list.index(row, column), Qt::ForegroundRole).value<QColor>() == QColor(0xFF, 0x00, 0x00);
    }

    /// Records what the list tells the details panel to show.
    static std::shared_ptr<std::vector<TTransaction *>> recordDetails(TCustomListViewDelegate &list)
    {
        auto shown = std::make_shared<std::vector<TTransaction *>>();
        QObject::connect(&list, &TCustomListViewDelegate::detailsTransaction,
                         [shown](TTransaction *transaction) { shown->push_back(transaction); });
        return shown;
    }

    QTemporaryDir folder;
    orvella::test::ScriptedQuestions questions;
    FixedEnvironment environment;
    std::unique_ptr<TApplicationData> preferences;
    std::vector<std::unique_ptr<QAbstractItemModelTester>> testers;
    std::vector<std::unique_ptr<TCustomListViewDelegate>> lists;

    void TearDown() override
    {
        testers.clear();
        lists.clear();
    }
};

} // namespace liststest
