/*
 * Sends the typed text to the database as a search and hands the row the user picks back to the
 * caller. The search field and its button both lead to Search, which only gives the tree view a
 * new address and parameters; the tree does the loading. The caller reads the picked item and its
 * duration from the tree's focused row, so the form must still exist at that point.
 */
#include "DB/GUI/DBSelectItemForm.h"

#include "Classes/Lists/StringsAdapter.h"
#include "Classes/Routines/Translation.h"
#include "Classes/Storage/PersistentStorage.h"
#include "DB/GUI/TreeViews/DBSelectItemTreeView.h"
#include "GUI/Forms/MessageDialog.h"

#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyle>
#include <QVBoxLayout>

TDBSelectItemForm::TDBSelectItemForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                     IDBConnectionPtr iDatabase)
    : TBaseDBForm(iOwner, iInstance, std::move(iDatabase)) {
    setWindowTitle(Translate("Select Item"));
    setWindowFlag(Qt::Tool);
    resize(420, 360);
    auto* layout = new QVBoxLayout(this);
    fTreeView = new TDBSelectItemTreeView(this, fDatabase, fInstance);
    layout->addWidget(fTreeView);
    edSearch = new QLineEdit(this);
    edSearch->setObjectName(QStringLiteral("edSearch"));
    edSearch->setPlaceholderText(Translate("Search..."));
    QAction* searchButton = edSearch->addAction(style()->standardIcon(QStyle::SP_FileDialogContentsView),
                                                QLineEdit::TrailingPosition);
    searchButton->setToolTip(Translate("Search"));
    layout->addWidget(edSearch);
    // The dialog shows its own failure: the request error reaches the user, the dialog stays.
    connect(edSearch, &QLineEdit::returnPressed, this, [this] { ReportingErrors([this] { Search(); }); });
    connect(searchButton, &QAction::triggered, this, [this] { ReportingErrors([this] { Search(); }); });
    // A double-click accepts only when a row has the focus, so one on an empty tree leaves the
    // dialog open.
    connect(fTreeView, &QAbstractItemView::doubleClicked, this, [this] {
        if (fTreeView->FocusedNode())
            accept();
    });
    edSearch->setFocus();
}

void TDBSelectItemForm::Search() {
    if (edSearch->text().isEmpty())
        return;
    // The text travels as a named parameter, apart from the address, so it is not pasted into the
    // path here.
    auto parameters = std::make_shared<TStringsAdapter>();
    parameters->AddValue(QStringLiteral("term"), edSearch->text());
    fTreeView->SetURLAndParameters(QStringLiteral("/search"), parameters);
}

QString TDBSelectItemForm::GetSelectedItem() const {
    return fTreeView->GetDatabaseID(fTreeView->FocusedNode());
}

// The length comes from the object already loaded in the tree, without another request to the
// database.
double TDBSelectItemForm::GetSelectedItemDuration() const {
    const IPersistentObjectPtr object = fTreeView->GetObject(fTreeView->FocusedNode());
    return object ? object->FindNumber(QStringLiteral("Duration"), 0) : 0;
}

void TDBSelectItemForm::keyPressEvent(QKeyEvent* iEvent) {
    if (iEvent->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    TBaseDBForm::keyPressEvent(iEvent);
}
