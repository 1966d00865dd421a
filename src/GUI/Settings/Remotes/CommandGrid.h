#pragma once

#include "Classes/Lists/Strings.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <QStyledItemDelegate>
#include <QTableView>

#include <functional>

// The dialog's copy of a remote's command table: one row per input, its label in the first
// column and the commands run when it goes on and off in the other two, the only ones that
// can be edited.
class TCommandGridModel : public QAbstractTableModel {
public:
    TCommandGridModel(const QStringList& iHeaders, int iRows, std::function<QString(int)> iRowLabel,
                      QObject* iParent);

    QString GetOn(int iRow) const { return fOn.at(iRow); }
    QString GetOff(int iRow) const { return fOff.at(iRow); }
    void SetCommands(int iRow, const QString& iOn, const QString& iOff);
    void SetHeaders(const QStringList& iHeaders) { fHeaders = iHeaders; }

    int rowCount(const QModelIndex& iParent = QModelIndex()) const override;
    int columnCount(const QModelIndex& iParent = QModelIndex()) const override;
    QVariant data(const QModelIndex& iIndex, int iRole) const override;
    bool setData(const QModelIndex& iIndex, const QVariant& iValue, int iRole) override;
    Qt::ItemFlags flags(const QModelIndex& iIndex) const override;
    QVariant headerData(int iSection, Qt::Orientation iOrientation, int iRole) const override;

private:
    QStringList fHeaders;
    std::function<QString(int)> fRowLabel;
    QStringList fOn;
    QStringList fOff;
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

    TCommandGridModel* GetModel() const { return fModel; }
    // Writes an open editor's text into its cell and closes it, as saving needs.
    void EndEdit();

private:
    TCommandGridModel* fModel;
};
