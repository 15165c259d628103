#include "DataFileFixture.h"

#include "model/Books.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace orvella;
using namespace orvella::test;

// The fuzzer's seeds are books that this program writes: plain, protected and nearly empty.
// Written into ORVELLA_FUZZ_SEEDS when the fuzz script asks for them.
TEST(FuzzSeeds, WrittenWhenAsked)
{
    const QString folder = qEnvironmentVariable("ORVELLA_FUZZ_SEEDS");
    if (folder.isEmpty())
        GTEST_SKIP() << "ORVELLA_FUZZ_SEEDS names no folder for fuzzer seeds";
    ASSERT_TRUE(QDir().mkpath(folder));
    DataSetKit kit;
    struct Seed
    {
        const char *name;
        const char *password;
        bool fill;
    };
    for (const Seed &seed : {Seed{"small.ovl", "", true}, Seed{"small-locked.ovl", "harbour7", true},
                             Seed{"new.ovl", "", false}, Seed{"new-locked.ovl", "harbour7", false}}) {
        auto dataSet = kit.newDataSet(QDir(folder).filePath(QString::fromLatin1(seed.name)));
        if (seed.fill) {
            fillSmallBooks(*dataSet);
        } else {
            const QString name = dataSet->fileName();
            dataSet->setFileNew(true);
            dataSet->setFileName(name);
            dataSet->books().currencies().setLocalCurrency(TCurrency::createWithName(QStringLiteral("US Dollar (USD)")));
        }
        dataSet->setPassword(QString::fromLatin1(seed.password));
        QFile::remove(dataSet->fileName());
        ASSERT_TRUE(dataSet->saveDataToFile()) << seed.name;
        EXPECT_TRUE(QFileInfo::exists(dataSet->fileName()));
    }
}
