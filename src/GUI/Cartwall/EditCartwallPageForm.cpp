/*
 * Lets the user arrange a page's carts into a play sequence by dragging entries between two lists.
 * FormCreate reads the carts and the stored sequence from the page and splits the carts over the
 * lists. The list boxes pass drags and drops on to the form, which decides what is allowed and
 * moves the entries itself. Each entry carries an index into fCartwallItems, the table of cart IDs
 * and captions that FormCreate fills. btnApplyClick turns the indexes back into IDs and hands the
 * page a new sequence.
 */
#include "GUI/Cartwall/EditCartwallPageForm.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Lists/Strings.h"
#include "Classes/Object/Factory.h"
#include "Classes/Object/UpdateObject.h"
#include "Classes/Routines/Translation.h"
#include "Playout/Cartwall/CartwallItemList.h"

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Holds the cart's index in fCartwallItems, not its row in the list box, so it stays right when
// entries move. The order of fCartwallItems must therefore not change once entries exist.
constexpr int cCartRole = Qt::UserRole;

// A list whose drops the dialog decides; it never removes what it drags itself.
class TSequenceListBox final : public QListWidget {
public:
    TSequenceListBox(QWidget* iParent, TEditCartwallPageForm& iForm) : QListWidget(iParent), fForm(iForm) {
        setSelectionMode(QAbstractItemView::SingleSelection);
        setDragEnabled(true);
        setAcceptDrops(true);
        setDragDropMode(QAbstractItemView::DragDrop);
        setDefaultDropAction(Qt::CopyAction);
    }

protected:
    void dragEnterEvent(QDragEnterEvent* iEvent) override { Offer(*iEvent); }
    void dragMoveEvent(QDragMoveEvent* iEvent) override { Offer(*iEvent); }
    void dropEvent(QDropEvent* iEvent) override {
        // The source is null when the drag comes from another application; AcceptsDrag then
        // refuses it, as null is neither of the two lists.
        if (fForm.DragDrop(this, qobject_cast<QListWidget*>(iEvent->source()),
                           iEvent->position().toPoint())) {
            // DragDrop has already taken the entry out of its source. If the drag ended as a move,
            // Qt would remove the source's selected rows as well.
            iEvent->setDropAction(Qt::CopyAction);
            iEvent->accept();
        } else {
            iEvent->ignore();
        }
    }

private:
    void Offer(QDropEvent& iEvent) {
        if (fForm.AcceptsDrag(this, qobject_cast<QListWidget*>(iEvent.source()))) {
            iEvent.setDropAction(Qt::CopyAction);
            iEvent.accept();
        } else {
            iEvent.ignore();
        }
    }

    TEditCartwallPageForm& fForm;
};

} // namespace

TEditCartwallPageForm::TEditCartwallPageForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                             ICartwallPageControlPtr iPage)
    : TBaseInstanceForm(iOwner, iInstance), fPageControl(std::move(iPage)),
      fCartwallItems(iInstance->GetFactory().CreateStrings()) {
    setWindowTitle(Translate("Cartwall Page Properties"));
    setFixedSize(473, 547);
    auto* layout = new QVBoxLayout(this);
    auto* pages = new QTabWidget(this);
    auto* sheet = new QWidget(pages);
    pages->addTab(sheet, Translate("Sequence"));
    auto* sheetLayout = new QVBoxLayout(sheet);
    auto* gbSequence = new QGroupBox(Translate("Item sequence for NEXT function"), sheet);
    auto* gbAvailable = new QGroupBox(Translate("Available items"), sheet);
    lbSequence = new TSequenceListBox(gbSequence, *this);
    lbAvailableItems = new TSequenceListBox(gbAvailable, *this);
    lbSequence->setFixedHeight(196);
    (new QVBoxLayout(gbSequence))->addWidget(lbSequence);
    (new QVBoxLayout(gbAvailable))->addWidget(lbAvailableItems);
    sheetLayout->addWidget(gbSequence);
    sheetLayout->addWidget(gbAvailable, 1);
    layout->addWidget(pages, 1);
    auto* buttons = new QHBoxLayout;
    btnOk = new QPushButton(Translate("OK"), this);
    btnApply = new QPushButton(Translate("Apply"), this);
    btnCancel = new QPushButton(Translate("Cancel"), this);
    btnOk->setDefault(true);
    buttons->addStretch(1);
    buttons->addWidget(btnOk);
    buttons->addWidget(btnApply);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    connect(btnOk, &QPushButton::clicked, this, &TEditCartwallPageForm::btnOkClick);
    connect(btnApply, &QPushButton::clicked, this, &TEditCartwallPageForm::btnApplyClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TEditCartwallPageForm::~TEditCartwallPageForm() {
    FormDestroy();
}

// Fills the ID and caption table first, because both lists store indexes into it. With carts c1,
// c2, c3 and a stored sequence c3, c9, c1, the unknown c9 is skipped, the sequence shows c3, c1
// and the available list gets c2. A page without a sequence puts its carts in the available list.
void TEditCartwallPageForm::FormCreate() {
    TBaseInstanceForm::FormCreate();
    TUpdateObject::TReadLocker lock(*fPageControl);
    const ICartwallItemListPtr items = fPageControl->GetItems();
    for (int i = 0; i < items->GetCount(); ++i) {
        const ICartwallItemPtr cart = items->GetItem(i);
        fCartwallItems->AddValue(CartwallItemID(cart), cart->GetCaption());
    }
    const IStringsPtr sequence = fPageControl->GetSequence();
    QStringList placed;
    for (int i = 0; sequence && i < sequence->GetCount(); ++i) {
        const QString id = sequence->GetItem(i);
        // Carts that left the page leave the sequence with them.
        const int cart = fCartwallItems->IndexOfName(id);
        if (cart >= 0) {
            AddEntry(lbSequence, cart);
            placed << id;
        }
    }
    for (int i = 0; i < fCartwallItems->GetCount(); ++i)
        if (!placed.contains(fCartwallItems->GetName(i)))
            AddEntry(lbAvailableItems, i);
}

// A negative row appends the entry; otherwise it goes in front of the entry now at that row.
void TEditCartwallPageForm::AddEntry(QListWidget* iList, int iCart, int iRow) {
    auto* entry = new QListWidgetItem(fCartwallItems->GetValueFromIndex(iCart));
    entry->setData(cCartRole, iCart);
    iList->insertItem(iRow < 0 ? iList->count() : iRow, entry);
}

bool TEditCartwallPageForm::AcceptsDrag(QListWidget* iTarget, QListWidget* iSource) const {
    if (iSource != lbSequence && iSource != lbAvailableItems)
        return false;
    // The sequence takes from both lists; the available list only takes back from the
    // sequence.
    return iTarget == lbSequence || (iTarget == lbAvailableItems && iSource == lbSequence);
}

bool TEditCartwallPageForm::DragDrop(QListWidget* iTarget, QListWidget* iSource, QPoint iPoint) {
    if (!AcceptsDrag(iTarget, iSource))
        return false;
    QListWidgetItem* dragged = iSource->currentItem();
    if (!dragged)
        return false;
    // Read before takeItem, since the entry is deleted there and a new one is made for the target.
    const int cart = dragged->data(cCartRole).toInt();
    if (iTarget == lbAvailableItems) {
        delete iSource->takeItem(iSource->row(dragged));
        AddEntry(lbAvailableItems, cart);
        return true;
    }
    // Below the last entry means the end.
    QListWidgetItem* under = lbSequence->itemAt(iPoint);
    int row = under ? lbSequence->row(under) : -1;
    if (iSource == lbSequence) {
        const int from = lbSequence->row(dragged);
        // Dropped on itself: nothing moves, but the drop counts as handled.
        if (row == from)
            return true;
        delete lbSequence->takeItem(from);
    } else {
        delete iSource->takeItem(iSource->row(dragged));
    }
    AddEntry(lbSequence, cart, row);
    lbSequence->setCurrentRow(row < 0 ? lbSequence->count() - 1 : row);
    return true;
}

// Builds a fresh list from the rows, top to bottom, so an emptied sequence reaches the page as an
// empty list, not as null. What was applied stays applied when the dialog is cancelled later.
void TEditCartwallPageForm::btnApplyClick() {
    const IStringsPtr sequence = fInstance->GetFactory().CreateStrings();
    for (int i = 0; i < lbSequence->count(); ++i)
        sequence->Add(fCartwallItems->GetName(lbSequence->item(i)->data(cCartRole).toInt()));
    fPageControl->SetSequence(sequence);
}

void TEditCartwallPageForm::btnOkClick() {
    btnApplyClick();
    accept();
}
