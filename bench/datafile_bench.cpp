// Load and save of generated books of 100,000 and 1,000,000 transactions, plain and encrypted:
// time of each step, the file's size, and the process's peak memory after it.
//
//     datafile_bench [transactions...]      (default: 100000 1000000)

#include "BenchSupport.h"

#include "datafile/OrvellaDataSet.h"
#include "model/Books.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <memory>

using namespace orvella;
using namespace orvella::bench;

namespace {

void run(int transactionCount, const QString &folder)
{
    BenchHost host;
    PrintedQuestions questions;
    const QString programFolder = QCoreApplication::applicationDirPath();
    QElapsedTimer timer;
    timer.start();
    auto generated = std::make_unique<TOrvellaDataSet>(host, questions, programFolder);
    generateBooks(generated->books(), transactionCount);
    std::printf("%9d transactions: generated in %.3f s, peak %ld MiB\n", transactionCount, seconds(timer), peakMemoryMiB());

    for (const bool encrypted : {false, true}) {
        const QString path = QStringLiteral("%1/books-%2-%3.ovl").arg(folder).arg(transactionCount).arg(encrypted ? "locked" : "plain");
        generated->setFileName(path);
        generated->setPassword(encrypted ? benchPassword() : QString());
        timer.restart();
        if (!generated->saveDataToFile())
            std::exit(1);
        const double saveTime = seconds(timer);
        const long afterSave = peakMemoryMiB();

        TOrvellaDataSet loaded(host, questions, programFolder);
        loaded.setFileName(path);
        loaded.setMaxFileSize(qint64(4) << 30);
        timer.restart();
        if (!loaded.retrieveDataFromFile()) {
            std::fprintf(stderr, "load failed: %s\n", qPrintable(loaded.errorMessage()));
            std::exit(1);
        }
        const double loadTime = seconds(timer);
        std::printf("%9d transactions, %-9s file %7.1f MiB: save %.3f s (peak %ld MiB), load %.3f s (peak %ld MiB)\n",
                    transactionCount, encrypted ? "encrypted" : "plain",
                    static_cast<double>(QFileInfo(path).size()) / (1024.0 * 1024.0), saveTime, afterSave, loadTime,
                    peakMemoryMiB());
        QFile::remove(path);
        QFile::remove(TOrvellaDataSet::recoveryFileName(path));
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.push_back(std::atoi(argv[i]));
    if (sizes.empty())
        sizes = {100000, 1000000};
    for (const int size : sizes)
        run(size, folder.path());
    return 0;
}
