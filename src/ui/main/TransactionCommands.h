#pragma once

#include "model/CommonTypes.h"

#include <QObject>

#include <vector>

class QAction;
class QMenu;

namespace orvella {

class TfmMain;
class TTransaction;
class TTransactionTemplates;

/// The main window's commands of the transaction editor: New of each kind, Edit, Replicate and
/// the template entries of the New menus (one action a template, shared by every menu that
/// shows it, with the template's shortcut).
class TTransactionCommands : public QObject
{
    Q_OBJECT

public:
    explicit TTransactionCommands(TfmMain &form);

    /// Enables Edit and Replicate as the shown list's selection allows.
    void updateRowCommands();
    /// A double-click or Enter on a row: the shown list's Edit command, when enabled.
    void editRow();
    /// Rebuilds the template entries of the New menus.
    void setTransactionTemplates(TTransactionTemplates *templates);
    /// The New menu of the Transactions menu.
    QMenu *newMenu() const { return fNewMenu; }

private:
    QAction *addCommand(const char *name, const char *caption, const char *shortcut, const char *hint);
    void newTransaction(TTransType type, TTransGroup group);
    /// The transaction of the selected row of the shown list, or null.
    TTransaction *selectedTransaction() const;
    void editSelected(bool isNew, TTransGroup group);

    TfmMain &fForm;
    QMenu *fNewMenu = nullptr;
    QMenu *fListNewMenu = nullptr;
    QAction *fTemplatesEnd = nullptr;
    std::vector<QAction *> fTemplateActions;
    std::vector<QAction *> fRowCommands;
};

} // namespace orvella
