#pragma once

#include <QPointer>
#include <QStyledItemDelegate>

#include <functional>

class QLineEdit;
class QPushButton;

// The in-place folder editor of a grid cell: a borderless panel holding a text field that
// fills it, with the cell's text, and a "..." button 24 pixels wide at its right that asks
// for a folder. The grid's current editor is ended with EndEdit, which writes the field's
// text into the cell, so that a value still being typed counts.
class TFolderEditLink : public QStyledItemDelegate {
public:
    // Asks for a folder with the title, starting at the given one; empty when cancelled.
    using TFolderChooser =
        std::function<QString(QWidget* iParent, const QString& iTitle, const QString& iStart)>;
    // The folder dialog's title for the row of the index.
    using TTitleOf = std::function<QString(const QModelIndex& iIndex)>;

    TFolderEditLink(QObject* iParent, TTitleOf iTitleOf, TFolderChooser iChooser);

    void SetFolderChooser(TFolderChooser iChooser) { fChooseFolder = std::move(iChooser); }

    QWidget* createEditor(QWidget* iParent, const QStyleOptionViewItem& iOption,
                          const QModelIndex& iIndex) const override;
    void setEditorData(QWidget* iEditor, const QModelIndex& iIndex) const override;
    void setModelData(QWidget* iEditor, QAbstractItemModel* iModel, const QModelIndex& iIndex) const override;
    void updateEditorGeometry(QWidget* iEditor, const QStyleOptionViewItem& iOption,
                              const QModelIndex& iIndex) const override;

    // Writes the open editor's text into its cell and closes it; nothing without one.
    void EndEdit();
    // Closes the open editor without writing.
    void CancelEdit();
    // The open editor's panel, field and button; none while no cell is edited.
    QWidget* GetPanel() const { return fPanel; }
    QLineEdit* GetEdit() const;
    QPushButton* GetButton() const;

    // The "..." button's command.
    void SelectFolderClick(const QModelIndex& iIndex) const;

private:
    TTitleOf fTitleOf;
    TFolderChooser fChooseFolder;
    mutable QPointer<QWidget> fPanel;
};
