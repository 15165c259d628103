#include "DataFileFixture.h"

#include "datafile/FileCipher.h"

#include <QDir>

namespace orvella::test {

QString TestFileHost::currencyNameForCode(const QString &code) const
{
    static const QHash<QString, QString> names = {
        {QStringLiteral("USD"), QStringLiteral("US Dollar")},
        {QStringLiteral("EUR"), QStringLiteral("Euro")},
        {QStringLiteral("CAD"), QStringLiteral("Canadian Dollar")},
        {QStringLiteral("GBP"), QStringLiteral("British Pound")},
    };
    return names.value(code);
}

QString TestFileHost::requestFilePassword(const TDigest &digest, const QString &)
{
    ++passwordRequests;
    // The password dialog lets only a matching password through.
    return !password.isEmpty() && passwordDigest(password) == digest ? password : QString();
}

QString resourcesFolder()
{
    const QString folder = qEnvironmentVariable("ORVELLA_RESOURCES");
    return folder.isEmpty() ? QDir::currentPath() : folder;
}

std::unique_ptr<TOrvellaDataSet> DataSetKit::newDataSet(const QString &fileName)
{
    auto dataSet = std::make_unique<TOrvellaDataSet>(host, questions, resourcesFolder());
    dataSet->setFileName(fileName);
    return dataSet;
}

} // namespace orvella::test
