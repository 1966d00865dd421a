#pragma once

#include "Classes/Lists/Strings.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <QStyledItemDelegate>
#include <QTableView>

#include <functional>
#include <vector>

// The dialog's copy of a remote's command table: one row per input event, label columns first
// (what the row stands for), then the command columns, the only ones that can be edited. The
// usual table has one label column and the commands run when the input goes on and off.
class TCommandGridModel : public QAbstractTableModel {
public:
    using TLabel = std::function<QString(int iRow, int iColumn)>;

    TCommandGridModel(const QStringList& iHeaders, int iRows, int iLabelColumns, TLabel iLabel,
                      QObject* iParent);
    TCommandGridModel(const QStringList& iHeaders, int iRows, std::function<QString(int)> iRowLabel,
                      QObject* iParent);

    // iCommand counts the command columns from 0.
    QString GetCommand(int iRow, int iCommand) const { return fCommands.at(iCommand).at(iRow); }
    void SetCommand(int iRow, int iCommand, const QString& iValue);
    QString GetOn(int iRow) const { return GetCommand(iRow, 0); }
    QString GetOff(int iRow) const { return GetCommand(iRow, 1); }
    void SetCommands(int iRow, const QString& iOn, const QString& iOff);
    void SetHeaders(const QStringList& iHeaders) { fHeaders = iHeaders; }
    int LabelColumns() const { return fLabelColumns; }

    int rowCount(const QModelIndex& iParent = QModelIndex()) const override;
    int columnCount(const QModelIndex& iParent = QModelIndex()) const override;
    QVariant data(const QModelIndex& iIndex, int iRole) const override;
    bool setData(const QModelIndex& iIndex, const QVariant& iValue, int iRole) override;
    Qt::ItemFlags flags(const QModelIndex& iIndex) const override;
    QVariant headerData(int iSection, Qt::Orientation iOrientation, int iRole) const override;

private:
    QStringList fHeaders;
    int fRows;
    int fLabelColumns;
    TLabel fLabel;
    std::vector<QStringList> fCommands;
};

// The in-place editor of a command cell: a combo box over the instance's command templates
// that takes free text as well.
class TCommandCellDelegate : public QStyledItemDelegate {
public:
    TCommandCellDelegate(IStringsPtr iCommands, QObject* iParent);

    QWidget* createEditor(QWidget* iParent, const QStyleOptionViewItem& iOption,
                          const QModelIndex& iIndex) const override;
    void setEditorData(QWidget* iEditor, const QModelIndex& iIndex) const override;
    void setModelData(QWidget* iEditor, QAbstractItemModel* iModel, const QModelIndex& iIndex) const override;

private:
    IStringsPtr fCommands;
};

// The grid of a command table: a click on a command cell goes straight into its editor.
class TCommandGridView : public QTableView {
public:
    TCommandGridView(TCommandGridModel* iModel, const IStringsPtr& iCommands, QWidget* iParent);

    // The whole of iPage: a grid of iRows inputs numbered from iFirst under iNumberHeader.
    static TCommandGridView* FillPage(QWidget* iPage, const QString& iNumberHeader, int iRows, int iFirst,
                                      const IStringsPtr& iCommands, const char* iName);
    // The same with rows labelled by iRowLabel (from row 0).
    static TCommandGridView* FillPage(QWidget* iPage, const QString& iLabelHeader, int iRows,
                                      std::function<QString(int)> iRowLabel, const IStringsPtr& iCommands,
                                      const char* iName);
    // The same for a table of any shape.
    static TCommandGridView* FillPage(QWidget* iPage, TCommandGridModel* iModel, const IStringsPtr& iCommands,
                                      const char* iName);

    TCommandGridModel* GetModel() const { return fModel; }
    // Writes an open editor's text into its cell and closes it, as saving needs.
    void EndEdit();

private:
    TCommandGridModel* fModel;
};
