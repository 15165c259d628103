#pragma once

#include <QString>

class QComboBox;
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
/// The drop-down list of a local currency: window-coloured while it is dropped down, in the
/// closed-combo colour otherwise.
QComboBox *localCurrencyCombo(QWidget *parent);
/// A masked entry; a `maxLength` of 0 leaves its length open.
QLineEdit *passwordEdit(QWidget *parent, const char *name, int maxLength = 0);

} // namespace orvella
