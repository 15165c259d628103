#pragma once

#include <QString>

#include <utility>
#include <vector>

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QWidget;

namespace orvella {

// The small controls every dialog is made of, in the dialogs' font, each named for tests and
// scripts to find.

/// A word-wrapped page text, shown as plain text; a carriage return breaks the line.
QLabel *pageText(QWidget *parent, const char *name, const QString &text);
/// The caption of a field; its access key focuses `buddy`.
QLabel *fieldLabel(QWidget *parent, const char *name, const QString &caption, QWidget *buddy);
/// A masked entry; a `maxLength` of 0 leaves its length open.
QLineEdit *passwordEdit(QWidget *parent, const char *name, int maxLength = 0);
/// A wizard's page put at `index` of `pages`: its explaining text at the top, then the rows the
/// caller adds to its vertical layout, which has no margins.
QWidget *addWizardPage(QStackedWidget *pages, int index, const char *name, const QString &text);
/// Adds to a wizard page the row of a file name: the caption "File &name", `edit` and a
/// "Select..." button named `buttonName`, then the page's closing stretch. Returns the button.
QPushButton *addFileNameRow(QWidget *page, QLineEdit *edit, const char *buttonName);
/// Refills a confirmation page's summary: one row of caption and value a pair, as plain text,
/// the values lined up in their own column.
void fillSummaryGrid(QGridLayout *grid, const std::vector<std::pair<QString, QString>> &rows);

} // namespace orvella
