// Load and save of generated books of 100,000 and 1,000,000 transactions, plain and encrypted:
// time of each step, the file's size, and the process's peak memory after it.
//
//     datafile_bench [transactions...]      (default: 100000 1000000)
//     datafile_bench --write-damaged FILE [transactions]  (default: 1000000, about 60 MB)
//     datafile_bench --load FILE
//     datafile_bench --write FILE [transactions] [locked]  (default: 1000000, plain)
//
// The first writes a damaged file in which every transaction's one item claims the last
// position a transaction has; the second loads any file and reports its time and the peak memory
// of the process, which loads nothing else.

#include "BenchSupport.h"

#include "datafile/OrvellaDataSet.h"
#include "model/Books.h"

#include "support/BookBytes.h"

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

/// One account holding one item of each of `transactionCount` transactions, every item at
/// position 255 of its transaction: damage, found once every item has been read.
QByteArray damagedFile(int transactionCount)
{
    return test::oneItemEach(transactionCount, [](int) { return 255; });
}

void writeDamaged(const QString &path, int transactionCount)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(damagedFile(transactionCount)) < 0)
        std::exit(1);
}

void writeGenerated(const QString &path, int transactionCount, bool locked)
{
    BenchHost host;
    PrintedQuestions questions;
    TOrvellaDataSet generated(host, questions, QCoreApplication::applicationDirPath());
    generateBooks(generated.books(), transactionCount);
    generated.setFileName(path);
    generated.setPassword(locked ? benchPassword() : QString());
    if (!generated.saveDataToFile())
        std::exit(1);
}

void load(const QString &path)
{
    BenchHost host;
    PrintedQuestions questions;
    TOrvellaDataSet loaded(host, questions, QCoreApplication::applicationDirPath());
    loaded.setFileName(path);
    loaded.setMaxFileSize(qint64(4) << 30);
    QElapsedTimer timer;
    timer.start();
    const bool read = loaded.retrieveDataFromFile();
    std::printf("%s, %.1f MiB: %s in %.3f s, peak %ld MiB\n", qPrintable(path),
                static_cast<double>(QFileInfo(path).size()) / (1024.0 * 1024.0), read ? "read" : "not read",
                seconds(timer), peakMemoryMiB());
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    if (argc > 2 && qstrcmp(argv[1], "--write-damaged") == 0) {
        writeDamaged(QString::fromLocal8Bit(argv[2]), argc > 3 ? std::atoi(argv[3]) : 1000000);
        return 0;
    }
    if (argc > 2 && qstrcmp(argv[1], "--write") == 0) {
        writeGenerated(QString::fromLocal8Bit(argv[2]), argc > 3 ? std::atoi(argv[3]) : 1000000,
                       argc > 4 && qstrcmp(argv[4], "locked") == 0);
        return 0;
    }
    if (argc > 2 && qstrcmp(argv[1], "--load") == 0) {
        load(QString::fromLocal8Bit(argv[2]));
        return 0;
    }
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.push_back(std::atoi(argv[i]));
    if (sizes.empty())
        sizes = {100000, 1000000};
    for (const int size : sizes)
        run(size, folder.path());
    return 0;
}
