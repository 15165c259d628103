#include "DataFileFixture.h"
#include "LegacyFileKit.h"

#include "model/Books.h"

#include <QDir>
#include <QFileInfo>

#include "support/Samples.h"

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
    // Files of the older generations, for their readers.
    EXPECT_TRUE(writeFile(QDir(folder).filePath("old-786.ovl"), convertedOnOpening(QStringLiteral("/tmp"))));
    EXPECT_TRUE(writeFile(QDir(folder).filePath("old-581.ovl"), version581(30)));
    if (!samplesFolder().isEmpty()) {
        const QDir samples(samplesFolder());
        for (const QString &name : samples.entryList({QStringLiteral("v*.ovl")}, QDir::Files)) {
            QFile::remove(QDir(folder).filePath(name));
            EXPECT_TRUE(QFile::copy(samples.filePath(name), QDir(folder).filePath(name)));
        }
    }
}
