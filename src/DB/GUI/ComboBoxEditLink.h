#pragma once

#include "Classes/Lists/Strings.h"

#include <QModelIndex>
#include <QObject>
#include <QPointer>
#include <QRect>

class QAbstractItemView;
class QComboBox;

// An in-place combo box editor for one cell of a tree or list view: it opens over the cell
// with the cell's text and the given choices; Enter writes the text into the cell through
// the view's model, Escape leaves the cell as it was. The combo box goes with the editor.
class TComboBoxEditLink : public QObject {
public:
    explicit TComboBoxEditLink(IStringsPtr iChoices = nullptr);
    ~TComboBoxEditLink() override;

    // Remembers the cell and makes the hidden combo box for it; false for an invalid cell.
    virtual bool PrepareEdit(QAbstractItemView* iTree, const QModelIndex& iIndex);
    bool BeginEdit();
    bool EndEdit();
    bool CancelEdit();
    QRect GetBounds() const;
    void SetBounds(const QRect& iBounds);
    // Hands an event of the cell editor to the combo box.
    void ProcessMessage(QEvent* iEvent);

    QComboBox* ComboBox() const { return fComboBox; }
    // Whether the editor is open on the cell.
    bool IsEditing() const;

protected:
    bool eventFilter(QObject* iWatched, QEvent* iEvent) override;
    // Makes the combo box: editable text, or (for the list-bound kind) its list only.
    bool CreateComboBox(QAbstractItemView* iTree, const QModelIndex& iIndex, bool iEditable);

    IStringsPtr fChoices;
    QPointer<QAbstractItemView> fTree;
    QPersistentModelIndex fIndex;
    QPointer<QComboBox> fComboBox;
};

// The same editor restricted to its list: the entry equal to the cell's text is selected,
// none when the text is not in the list.
class TComboListBoxEditLink : public TComboBoxEditLink {
public:
    using TComboBoxEditLink::TComboBoxEditLink;

    bool PrepareEdit(QAbstractItemView* iTree, const QModelIndex& iIndex) override;
};
