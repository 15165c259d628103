#pragma once

#include <QString>

#include <utility>
#include <vector>

class QGridLayout;
class QLabel;
class QLineEdit;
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
/// Refills a confirmation page's summary: one row of caption and value a pair, as plain text,
/// the values lined up in their own column.
void fillSummaryGrid(QGridLayout *grid, const std::vector<std::pair<QString, QString>> &rows);

} // namespace orvella
