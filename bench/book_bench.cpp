// A household's book of 100,000 and 1,000,000 transactions over twenty years, saved plain and
// locked; each step on each file then runs in a process of its own, started afresh, so every
// figure is that of a process that did nothing else:
//
//     --load FILE    the time to read the file and the process's peak memory;
//     --show FILE    the program's window built with the file on its command line, as the
//                    program starts: the time from before the controllers are made to the shown
//                    window, then to the busiest account's register over the whole history,
//                    drawn, its row count and the peak memory;
//     --clear FILE   the time to free the books once read, as closing the file does;
//     --save FILE    the time to save the books read to a new file beside it (the same password)
//                    and the peak memory; then the new file is read back and its transaction and
//                    item counts compared.
//
// Before the steps run, the parent reads each file once, so the operating system's page cache
// holds it for every step alike.
//
//     book_bench [--repeat K] [--folder DIR] [transactions...]   (default: K = 1, 100000 1000000)
//
// With --folder the books are saved in DIR and stay there, for the single steps below.
//     book_bench --load|--show|--clear|--save FILE

#include "BenchSupport.h"
#include "WindowBench.h"

#include "datafile/OrvellaDataSet.h"
#include "model/Books.h"
#include "ui/kit/Theme.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

using namespace orvella;
using namespace orvella::bench;

namespace {

double mebibytes(qint64 bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); }

struct BookCounts
{
    int transactions = 0;
    long items = 0;
};

BookCounts countBook(Books &books)
{
    BookCounts counts;
    counts.transactions = books.transactions().count();
    for (int i = 0; i < counts.transactions; ++i)
        counts.items += books.transactions().getItem(i)->transItemCount();
    return counts;
}

/// A data set that answers the bench password and takes files of any size.
struct BenchDataSet
{
    BenchHost host;
    PrintedQuestions questions;
    std::unique_ptr<TOrvellaDataSet> dataSet =
        std::make_unique<TOrvellaDataSet>(host, questions, QCoreApplication::applicationDirPath());

    explicit BenchDataSet(const QString &path)
    {
        dataSet->setFileName(path);
        dataSet->setMaxFileSize(qint64(4) << 30);
    }
    void read()
    {
        if (!dataSet->retrieveDataFromFile()) {
            std::fprintf(stderr, "%s not read: %s\n", qPrintable(dataSet->fileName()), qPrintable(dataSet->errorMessage()));
            std::exit(1);
        }
    }
};

// The steps, each in a process of its own: one line of name=value figures.

int loadStep(const QString &path)
{
    BenchDataSet books(path);
    QElapsedTimer timer;
    timer.start();
    books.read();
    const double loaded = seconds(timer);
    std::printf("load_s=%.3f peak_mib=%ld\n", loaded, peakMemoryMiB());
    return 0;
}

int showStep(const QString &path)
{
    PrintedQuestions questions;
    BenchFileChoices choices;
    QTemporaryDir folder;
    StartedProgram program(startupContext(path, folder.path(), questions, choices));
    if (!program.start())
        return 1;
    const double shown = program.elapsed();
    const int rows = program.showWholeRegister(householdBusiestAccount());
    const double registerShown = program.elapsed();
    std::printf("shown_s=%.3f register_s=%.3f rows=%d peak_mib=%ld\n", shown, registerShown, rows, peakMemoryMiB());
    QApplication::setQuitOnLastWindowClosed(false);
    return rows > 0 ? 0 : 1;
}

int clearStep(const QString &path)
{
    BenchDataSet books(path);
    books.read();
    QElapsedTimer timer;
    timer.start();
    books.dataSet.reset();
    std::printf("clear_s=%.3f peak_mib=%ld\n", seconds(timer), peakMemoryMiB());
    return 0;
}

int saveStep(const QString &path)
{
    BenchDataSet books(path);
    books.read();
    const BookCounts read = countBook(books.dataSet->books());
    const QFileInfo info(path);
    const QString savedPath = info.dir().filePath(info.completeBaseName() + QStringLiteral("-saved.ovl"));
    books.dataSet->setFileName(savedPath);
    QElapsedTimer timer;
    timer.start();
    if (!books.dataSet->saveDataToFile())
        return 1;
    const double saved = seconds(timer);
    const long peak = peakMemoryMiB();
    books.dataSet.reset();

    BenchDataSet again(savedPath);
    again.read();
    const BookCounts reread = countBook(again.dataSet->books());
    const bool same = reread.transactions == read.transactions && reread.items == read.items;
    std::printf("save_s=%.3f peak_mib=%ld locked=%d readback=%s\n", saved, peak,
                again.dataSet->passwordProtected() ? 1 : 0, same ? "same" : "DIFFERENT");
    QFile::remove(savedPath);
    QFile::remove(TOrvellaDataSet::recoveryFileName(savedPath));
    return same ? 0 : 1;
}

// The parent: the books, the files and the table.

const char *const steps[] = {"--load", "--show", "--clear", "--save"};

using Figures = QMap<QString, double>;

/// Runs one step in a new process of this program; its figures, empty when it failed.
Figures runStep(const char *step, const QString &path)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(step), path});
    if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
        std::printf("  %s %s failed\n", step, qPrintable(QFileInfo(path).fileName()));
        return {};
    }
    const QString line = QString::fromLocal8Bit(child.readAllStandardOutput()).trimmed().split(u'\n').last();
    std::printf("  %-8s %-28s %s\n", step, qPrintable(QFileInfo(path).fileName()), qPrintable(line));
    Figures figures;
    for (const QString &pair : line.split(u' ', Qt::SkipEmptyParts)) {
        const qsizetype equals = pair.indexOf(u'=');
        bool number = false;
        const double value = pair.mid(equals + 1).toDouble(&number);
        if (equals > 0 && number)
            figures.insert(QStringLiteral("%1 %2").arg(QString::fromLatin1(step + 2), pair.left(equals)), value);
    }
    std::fflush(stdout);
    return figures;
}

void warmPageCache(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    while (!file.read(qint64(8) << 20).isEmpty()) {
    }
}

double median(std::vector<double> values)
{
    if (values.empty())
        return -1;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct TableRow
{
    QString file;
    double sizeMiB = 0;
    std::vector<Figures> runs;
    double value(const QString &key) const
    {
        std::vector<double> values;
        for (const Figures &run : runs)
            if (run.contains(key))
                values.push_back(run.value(key));
        return median(values);
    }
};

std::vector<TableRow> runBook(int transactionCount, int repeat, const QString &folder)
{
    QElapsedTimer timer;
    timer.start();
    std::vector<QString> paths;
    {
        BenchDataSet generated{QString()};
        generateHouseholdBook(*generated.dataSet, transactionCount);
        const BookCounts counts = countBook(generated.dataSet->books());
        std::printf("%d transactions, %ld items over twenty years: generated in %.3f s\n", counts.transactions,
                    counts.items, seconds(timer));
        for (const bool locked : {false, true}) {
            const QString path = QStringLiteral("%1/book-%2-%3.ovl").arg(folder).arg(transactionCount).arg(locked ? "locked" : "plain");
            generated.dataSet->setFileName(path);
            generated.dataSet->setPassword(locked ? benchPassword() : QString());
            timer.restart();
            if (!generated.dataSet->saveDataToFile())
                std::exit(1);
            std::printf("  %s: %lld bytes (%.1f MiB, %.1f bytes a transaction), saved in %.3f s\n",
                        qPrintable(QFileInfo(path).fileName()), QFileInfo(path).size(), mebibytes(QFileInfo(path).size()),
                        static_cast<double>(QFileInfo(path).size()) / transactionCount, seconds(timer));
            paths.push_back(path);
        }
        timer.restart();
    }
    std::printf("  generated books freed in %.3f s\n", seconds(timer));
    for (const QString &path : paths)
        warmPageCache(path);
    std::printf("  each file read once before the steps: the page cache is warm\n");
    std::vector<TableRow> rows;
    for (const QString &path : paths) {
        TableRow row{QFileInfo(path).fileName(), mebibytes(QFileInfo(path).size()), {}};
        for (int run = 0; run < repeat; ++run) {
            Figures figures;
            for (const char *step : steps) {
                const Figures stepFigures = runStep(step, path);
                for (auto it = stepFigures.begin(); it != stepFigures.end(); ++it)
                    figures.insert(it.key(), it.value());
            }
            row.runs.push_back(figures);
        }
        rows.push_back(row);
    }
    return rows;
}

void printTable(const std::vector<TableRow> &rows, int repeat)
{
    std::printf("\n%s\n", repeat > 1 ? "median of the runs:" : "");
    std::printf("%-26s %8s %7s %7s %9s %7s %7s | %9s %9s %9s %9s %11s\n", "file", "MiB", "load s", "shown s",
                "regist. s", "clear s", "save s", "load MiB", "show MiB", "clear MiB", "save MiB", "peak/size");
    for (const TableRow &row : rows) {
        const double peak = std::max({row.value(QStringLiteral("load peak_mib")), row.value(QStringLiteral("show peak_mib")),
                                      row.value(QStringLiteral("clear peak_mib")), row.value(QStringLiteral("save peak_mib"))});
        std::printf("%-26s %8.1f %7.3f %7.3f %9.3f %7.3f %7.3f | %9.0f %9.0f %9.0f %9.0f %11.2f\n", qPrintable(row.file),
                    row.sizeMiB, row.value(QStringLiteral("load load_s")), row.value(QStringLiteral("show shown_s")),
                    row.value(QStringLiteral("show register_s")), row.value(QStringLiteral("clear clear_s")),
                    row.value(QStringLiteral("save save_s")), row.value(QStringLiteral("load peak_mib")),
                    row.value(QStringLiteral("show peak_mib")), row.value(QStringLiteral("clear peak_mib")),
                    row.value(QStringLiteral("save peak_mib")), peak / row.sizeMiB);
    }
    std::printf("(shown and register times from before the controllers are made; peak/size: the highest peak of "
                "the four steps over the file's size)\n");
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 3 && qstrcmp(argv[1], "--show") == 0) {
        QApplication app(argc, argv);
        Theme::applyTheme(app);
        return showStep(QString::fromLocal8Bit(argv[2]));
    }
    QCoreApplication app(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], "--load") == 0)
        return loadStep(QString::fromLocal8Bit(argv[2]));
    if (argc == 3 && qstrcmp(argv[1], "--clear") == 0)
        return clearStep(QString::fromLocal8Bit(argv[2]));
    if (argc == 3 && qstrcmp(argv[1], "--save") == 0)
        return saveStep(QString::fromLocal8Bit(argv[2]));

    int repeat = 1;
    QString keptFolder;
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], "--repeat") == 0 && i + 1 < argc)
            repeat = std::max(1, std::atoi(argv[++i]));
        else if (qstrcmp(argv[i], "--folder") == 0 && i + 1 < argc)
            keptFolder = QString::fromLocal8Bit(argv[++i]);
        else
            sizes.push_back(std::atoi(argv[i]));
    }
    if (sizes.empty())
        sizes = {100000, 1000000};
    QTemporaryDir folder;
    std::vector<TableRow> rows;
    for (const int size : sizes) {
        const std::vector<TableRow> bookRows = runBook(size, repeat, keptFolder.isEmpty() ? folder.path() : keptFolder);
        rows.insert(rows.end(), bookRows.begin(), bookRows.end());
    }
    printTable(rows, repeat);
    return 0;
}
