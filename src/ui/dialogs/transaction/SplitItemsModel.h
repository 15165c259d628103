#pragma once

#include "app/TransactionDraft.h"
#include "model/FormatSettings.h"

#include <QAbstractTableModel>

namespace orvella {

/// The split page's rows as an item model: caption, reference and the amount's magnitude. The
/// rows and their totals are the `TSplitItems`; every change goes through here so that the view
/// follows.
class TSplitItemsModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit TSplitItemsModel(const TFormatSettings &locale, QObject *parent = nullptr);

    const TSplitItems &rows() const { return fRows; }
    void setDisplayMask(const QString &mask);

    int place(TTransItemOwner &owner, const QString &reference, Money amount);
    void replace(int row, TTransItemOwner &owner, const QString &reference, Money amount);
    /// Removes the rows, highest first.
    void removeRows(std::vector<int> rows);
    int assignRest(TSplitOwnerKind kind, TTransItemOwner &owner, const QString &reference, int selectedRow);
    void load(const TWorkTransItems &workItems);
    void clear();
    int moveRowBefore(int row, int beforeRow);
    /// The reference of the row changes (and of its account's other rows).
    void setReference(int row, const QString &reference);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    Qt::DropActions supportedDropActions() const override { return Qt::MoveAction; }
    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QModelIndexList &indexes) const override;
    bool dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                      const QModelIndex &parent) override;

signals:
    /// A row was moved by drag; the view selects it.
    void rowMoved(int row);

private:
    void allChanged();

    const TFormatSettings &fLocale;
    QString fMask = QStringLiteral(",0.00");
    TSplitItems fRows;
};

} // namespace orvella
