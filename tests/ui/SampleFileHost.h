#pragma once

// A data file host for reading book files in the tests: it asks nothing and names every
// currency by its code.

#include "datafile/DataFileHost.h"
#include "datafile/OrvellaDataSet.h"

#include <QString>

#include <memory>

namespace orvella::test {

class SampleFileHost : public TDataFileHost
{
public:
    // TDataFileHost
    QString currencyNameForCode(const QString &code) const override { return code; }
    QString requestFilePassword(const TDigest &, const QString &) override { return {}; }
    int homeNodeIndex() const override { return 0; }
    QString localCurrencyForLegacyFile(const QString &) override { return {}; }
    void setBackupLocation(const QString &) override {}

protected:
    /// Reads the book at `path` with the program's tables; false, keeping the book open before,
    /// when it cannot be read.
    bool openDataSet(const QString &path, Questions &questions)
    {
        auto dataSet = std::make_unique<TOrvellaDataSet>(*this, questions, QString::fromLocal8Bit(qgetenv("ORVELLA_RESOURCES")));
        dataSet->setFileName(path);
        if (!dataSet->retrieveDataFromFile())
            return false;
        fDataSet = std::move(dataSet);
        return true;
    }

    std::unique_ptr<TOrvellaDataSet> fDataSet;
};

} // namespace orvella::test
