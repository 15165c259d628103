#include "HelpTopics.h"

#include <QFile>

#include <algorithm>
#include <iterator>

// Resources of a static library have to be registered by name, outside any namespace.
static void registerHelpResources()
{
    Q_INIT_RESOURCE(kit);
}

namespace orvella {
namespace {

// The main window's views (1000 to 1250), its Help menu (1001 to 1004) and every dialog, tab
// and wizard page that asks for help (2000 and above). A dialog whose tabs or pages have
// topics of their own names them here one by one.
constexpr THelpTopic topics[] = {
    {1000, "views-accounts.html#c1000", "Accounts by Name"},
    {1001, "contents.html", "Contents"},
    {1002, "getting-started.html", "Getting Started"},
    {1003, "user-interface.html", "User Interface"},
    {1004, "reference.html", "Reference"},
    {1010, "views-accounts.html#c1010", "Accounts by Type"},
    {1020, "views-accounts.html#c1020", "Accounts by Currency"},
    {1030, "views-transactions.html#c1030", "All transactions"},
    {1040, "views-charts.html#c1040", "Net Worth Transition"},
    {1050, "views-transactions.html#c1050", "Account register"},
    {1060, "views-accounts.html#c1060", "Sub-Accounts"},
    {1070, "views-charts.html#c1070", "Balance Transition"},
    {1080, "views-charts.html#c1080", "Cash Flow Summary"},
    {1090, "views-charts.html#c1090", "Cash Flow by Month"},
    {1100, "views-transactions.html#c1100", "Sub-account register"},
    {1110, "views-categories.html#c1110", "Budget vs Actual"},
    {1120, "views-categories.html#c1120", "Budget Setup"},
    {1130, "views-charts.html#c1130", "Budget vs Actual by Month"},
    {1140, "views-charts.html#c1140", "Income & Expenses chart"},
    {1150, "views-transactions.html#c1150", "Category register"},
    {1160, "views-categories.html#c1160", "Income & Expenses"},
    {1200, "views-payees.html", "Payees by Name"},
    {1210, "views-transactions.html#c1210", "Payee register"},
    {1220, "views-others.html#c1220", "Pending Transactions"},
    {1230, "views-others.html#c1230", "Import Mappings"},
    {1240, "views-others.html#c1240", "Transaction Schedules"},
    {1250, "views-others.html#c1250", "Transaction Templates"},
    {2000, "account-details.html#c2000", "Account Details: General"},
    {2001, "account-details.html#c2001", "Account Details: Card"},
    {2002, "account-details.html#c2002", "Account Details: Web Site"},
    {2003, "account-details.html#c2003", "Account Details: Contact"},
    {2004, "account-details.html#c2004", "Account Details: Address"},
    {2005, "account-details.html#c2005", "Account Details: Notes"},
    {2010, "preferences.html#c2010", "Application Preferences: General"},
    {2012, "preferences.html#c2012", "Application Preferences: Default Period"},
    {2014, "preferences.html#c2014", "Application Preferences: Tree View"},
    {2016, "preferences.html#c2016", "Application Preferences: Lists Font Size"},
    {2020, "backup.html", "File Backup Schedule"},
    {2030, "budget-entry.html", "Budget Setup Entry"},
    {2040, "category-details.html#c2040", "Category Properties: General"},
    {2042, "category-details.html#c2042", "Category Properties: Purpose"},
    {2044, "category-details.html#c2044", "Category Properties: Notes"},
    {2048, "category-details.html#c2048", "Category Properties: Category group details"},
    {2050, "merge.html#c2050", "Merging categories and payees: Merge Categories"},
    {2060, "currencies.html#c2060", "File Currencies: Currency Exchange Rate"},
    {2070, "export.html", "Export Account to QIF"},
    {2080, "archive.html#c2080", "Archiving Utility: Before you start"},
    {2081, "archive.html#c2081", "Archiving Utility: Cutoff month"},
    {2082, "archive.html#c2082", "Archiving Utility: File name and location"},
    {2090, "currencies.html#c2090", "File Currencies: File Currencies"},
    {2100, "find.html", "Find Transaction"},
    {2110, "generate.html", "Generate Scheduled Transactions"},
    {2120, "import-mapping.html", "Import Mapping Details"},
    {2130, "import-wizard.html#c2130", "OFX / QFX / QIF File Import: Name & Location"},
    {2132, "import-wizard.html#c2132", "OFX / QFX / QIF File Import: Default Account"},
    {2134, "import-wizard.html#c2134", "OFX / QFX / QIF File Import: Default Category"},
    {2136, "import-wizard.html#c2136", "OFX / QFX / QIF File Import: Date Format"},
    {2138, "import-wizard.html#c2138", "OFX / QFX / QIF File Import: Details Confirmation"},
    {2140, "loan-import.html#c2140", "Loan / Mortgage CSV Import: File Name & Location"},
    {2141, "loan-import.html#c2141", "Loan / Mortgage CSV Import: General Payment Information"},
    {2142, "loan-import.html#c2142", "Loan / Mortgage CSV Import: Payment Number"},
    {2143, "loan-import.html#c2143", "Loan / Mortgage CSV Import: Paying Account & Budget Category"},
    {2144, "loan-import.html#c2144", "Loan / Mortgage CSV Import: Principal & Interest"},
    {2145, "loan-import.html#c2145", "Loan / Mortgage CSV Import: Mortgage Insurance"},
    {2146, "loan-import.html#c2146", "Loan / Mortgage CSV Import: Property Taxes"},
    {2147, "loan-import.html#c2147", "Loan / Mortgage CSV Import: Property Insurance"},
    {2148, "loan-import.html#c2148", "Loan / Mortgage CSV Import: Life Insurance"},
    {2149, "loan-import.html#c2149", "Loan / Mortgage CSV Import: Details Confirmation"},
    {2190, "new-category.html#c2190", "Category Creation Wizard: New category"},
    {2195, "new-category.html#c2195", "Category Creation Wizard: New category group"},
    {2200, "new-account.html", "Account Creation Wizard"},
    {2220, "new-file.html", "File Creation Wizard"},
    {2230, "new-payee.html", "New Payer / Payee"},
    {2240, "password.html", "Change File Password"},
    {2270, "payee-details.html#c2270", "Payee Properties: General"},
    {2272, "payee-details.html#c2272", "Payee Properties: Contact"},
    {2273, "payee-details.html#c2273", "Payee Properties: Web Site"},
    {2274, "payee-details.html#c2274", "Payee Properties: Notes"},
    {2280, "merge.html#c2280", "Merging categories and payees: Merge Payees"},
    {2290, "phone.html", "Telephone Number"},
    {2300, "pie-chart.html", "Pie Chart Controls"},
    {2310, "reference-codes.html", "Reference Codes"},
    {2320, "reports.html#c2320", "Reports: Report Selection"},
    {2321, "reports.html#c2321", "Reports: Account Activities Summary"},
    {2322, "reports.html#c2322", "Reports: Account Transactions"},
    {2323, "reports.html#c2323", "Reports: Income & Expenses"},
    {2324, "reports.html#c2324", "Reports: Income & Expenses by Month"},
    {2325, "reports.html#c2325", "Reports: Budget vs Actual"},
    {2326, "reports.html#c2326", "Reports: Budget vs Actual by Month"},
    {2327, "reports.html#c2327", "Reports: Category Transactions"},
    {2328, "reports.html#c2328", "Reports: Business Income & Expenses"},
    {2329, "reports.html#c2329", "Reports: Business Income & Expenses by Month"},
    {2330, "sub-account-details.html#c2330", "Sub-Account Properties: General"},
    {2331, "sub-account-details.html#c2331", "Sub-Account Properties: Card"},
    {2332, "sub-account-details.html#c2332", "Sub-Account Properties: Web Site"},
    {2333, "sub-account-details.html#c2333", "Sub-Account Properties: Notes"},
    {2341, "transaction-editor.html#c2341", "Transaction Details: Simple transaction"},
    {2342, "transaction-editor.html#c2342", "Transaction Details: Split transaction"},
    {2343, "transaction-editor.html#c2343", "Transaction Details: Currency Exchange Rate"},
    {2344, "transaction-editor.html#c2344", "Transaction Details: Repeat Cycle"},
    {2345, "transaction-editor.html#c2345", "Transaction Details: Description Mask"},
    {2346, "transaction-editor.html#c2346", "Transaction Details: Details Confirmation"},
    {2350, "welcome.html", "Welcome to Orvella"},
    {2361, "schedule-editor.html#c2361", "Transaction Schedules: Simple schedule"},
    {2362, "schedule-editor.html#c2362", "Transaction Schedules: Split schedule"},
    {2363, "schedule-editor.html#c2363", "Transaction Schedules: Repeat Cycle"},
    {2364, "schedule-editor.html#c2364", "Transaction Schedules: Description Mask"},
    {2365, "schedule-editor.html#c2365", "Transaction Schedules: Details Confirmation"},
    {2371, "template-editor.html#c2371", "Transaction Templates: Simple template"},
    {2372, "template-editor.html#c2372", "Transaction Templates: Split template"},
    {2373, "template-editor.html#c2373", "Transaction Templates: Name & Shortcut"},
    {23210, "reports.html#c23210", "Reports: Payee Activities Summary"},
    {23211, "reports.html#c23211", "Reports: Payee Transactions"},
};

static_assert(std::is_sorted(std::begin(topics), std::end(topics),
                             [](const THelpTopic &a, const THelpTopic &b) { return a.helpContext < b.helpContext; }));

} // namespace

std::span<const THelpTopic> helpTopics()
{
    return topics;
}

const THelpTopic *helpTopicForContext(int helpContext)
{
    const auto *it = std::lower_bound(std::begin(topics), std::end(topics), helpContext,
                                      [](const THelpTopic &t, int context) { return t.helpContext < context; });
    return it != std::end(topics) && it->helpContext == helpContext ? it : nullptr;
}

QUrl helpRootUrl()
{
    static const bool registered = [] {
        registerHelpResources();
        return true;
    }();
    (void)registered;
    return QUrl(QStringLiteral("qrc:/orvella/help/"));
}

QUrl helpTopicUrl(const THelpTopic &topic)
{
    return helpRootUrl().resolved(QUrl(QString::fromLatin1(topic.page)));
}

bool isHelpPageUrl(const QUrl &url)
{
    const QString root = helpRootUrl().path();
    // Resolved against the root first, so that "../" cannot climb out of the help folder.
    const QUrl resolved = helpRootUrl().resolved(url);
    return resolved.scheme() == QLatin1String("qrc") && resolved.host().isEmpty()
        && resolved.path().startsWith(root) && resolved.path().endsWith(QLatin1String(".html"))
        && QFile::exists(QLatin1Char(':') + resolved.path());
}

} // namespace orvella
