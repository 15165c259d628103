// Laying out and painting reports of a large book over its whole history, as a preview does,
// into a PDF. Prints the time of each report and the number of pages.

#include "BenchSupport.h"

#include "model/Books.h"
#include "model/Questions.h"
#include "reports/CategoryReports.h"
#include "reports/OwnerReports.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPdfWriter>

#include <cstdio>

using namespace orvella;

namespace {

class PdfOutput : public TReportOutput
{
public:
    void preview(const TReportDocument &document) override { render(document); }
    void print(const TReportDocument &document) override { render(document); }
    int pages = 0;
    double layoutSeconds = 0;

private:
    void render(const TReportDocument &document)
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(300);
        QElapsedTimer timer;
        timer.start();
        document.layout(writer);
        layoutSeconds = bench::seconds(timer);
        pages = document.paint(writer);
    }
};

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int count = argc > 1 ? std::atoi(argv[1]) : 100000;
    Books books;
    bench::generateBooks(books, count, 40);
    TReportSettings settings;
    settings.templateFolder = qEnvironmentVariableIsEmpty("ORVELLA_RESOURCES") ? QCoreApplication::applicationDirPath()
                                                                               : qEnvironmentVariable("ORVELLA_RESOURCES");
    settings.currencyMaskWSWP = QStringLiteral("#,##0.00 ;(#,##0.00)");
    settings.currencyMaskNWZWSWP = QStringLiteral("#,##0.00 ;(#,##0.00);#");
    settings.shortDateFormat = QStringLiteral("yyyy-mm-dd");
    PdfOutput output;
    bench::PrintedQuestions questions;
    // The whole generated history, in whole months.
    const TDateRange history{TDate::fromYmd(2015, 1, 1), TDate::fromYmd(2024, 12, 31)};
    const QString title = QStringLiteral("BENCH");
    const QString period = QStringLiteral("FOR THE MONTHS OF JANUARY 2015 TO DECEMBER 2024");
    std::printf("%d transactions\n", count);
    auto time = [&](const char *name, auto run) {
        QElapsedTimer timer;
        timer.start();
        const bool printed = run();
        const double total = bench::seconds(timer);
        // The run lays the pages out twice: once on its own to time it, once to paint them.
        std::printf("  %-34s layout %6.3f s, laid out and painted %6.3f s, %5d pages%s\n", name, output.layoutSeconds,
                    total - output.layoutSeconds, output.pages, printed ? "" : " (nothing)");
        output.pages = 0;
    };
    TTransItemOwner *busiest = books.accounts().getItemAtIndex(0);
    time("account activities summary", [&] {
        return TdmAccountSummaryReport(settings, output, questions)
            .executeReport(QString(), title, period, QString(), books.accounts(), history, true);
    });
    time("account transactions (condensed)", [&] {
        return TdmAccountTransRep(settings, output, questions)
            .executeReport(QString(), *static_cast<TCustomAccount *>(busiest), title, title, period, QString(), history, true);
    });
    time("transaction list (detailed)", [&] {
        return TdmTransDtlsRep(settings, output, questions, TDate::fromYmd(2025, 1, 1))
            .executeReport(*busiest, title, title, period, QString(), history, true);
    });
    time("income and expenses", [&] {
        return TdmIncomeExpensesRep(settings, output, questions)
            .executeReport(QString(), title, period, QString(), books.categories(), history, true);
    });
    time("income and expenses by month", [&] {
        return TdmIncomeExpensesByMonthRep(settings, output, questions)
            .executeReport(QString(), title, period, QString(), books.categories(), history, true);
    });
    time("budget against actual by month", [&] {
        return TdmBVAByMonthRep(settings, output, questions)
            .executeReport(QString(), title, period, QString(), books.categories(), history, true);
    });
    time("payee activities summary", [&] {
        return TdmPayeeSmryRep(settings, output, questions)
            .executeReport(QString(), title, period, QString(), books.payees(), history, true);
    });
    std::printf("  peak memory %ld MiB\n", bench::peakMemoryMiB());
    return 0;
}
