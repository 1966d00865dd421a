/*
 * Edits many playlist items through clones kept in a working playlist, so that Cancel leaves the
 * original items untouched. The Apply, re-read and normalize actions change the clones and call
 * Changed, which enables OK; OkClicked then assigns each clone to the original at the same index.
 * The clones must therefore stay in the order of the originals. Exports work on the clones as they
 * stand and write outside the dialog at once, so Cancel does not take them back.
 */
#include "GUI/Editors/MassEditItemForm.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Instance/InstanceRoutines.h"
#include "Classes/Interfaces/Audio/AutoCueEngineInterface.h"
#include "Classes/Interfaces/Audio/FileTypeHandlerInterface.h"
#include "Classes/Interfaces/Database/DatabaseInterface.h"
#include "Classes/Interfaces/Playlist/FilePlaylistItemInterface.h"
#include "Classes/Interfaces/Playlist/PlaylistItemInterface.h"
#include "Classes/Object/Factory.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Controls/ColorBox.h"
#include "GUI/Editors/CustomColors.h"
#include "GUI/Editors/ItemMetadataRoutines.h"
#include "GUI/Forms/ControlFillers.h"
#include "GUI/Forms/MessageDialog.h"
#include "GUI/Forms/ProgressFormWrapper.h"
#include "GUI/PlaylistView/TextPlaylistTreeView.h"
#include "Playlist/Model/Playlist.h"

#include <QColorDialog>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

#include <set>

namespace {

// Opens the colour dialog on a click of the swatch.
class TSwatchClick : public QObject {
public:
    TSwatchClick(QObject* iParent, std::function<void()> iOnClick)
        : QObject(iParent), fOnClick(std::move(iOnClick)) {}

protected:
    bool eventFilter(QObject* iWatched, QEvent* iEvent) override {
        // Reacts to the release of any mouse button. The callback is called unchecked, so it must
        // not be empty.
        if (iEvent->type() == QEvent::MouseButtonRelease) {
            fOnClick();
            // Swallows the release, so the watched widget does not handle it as well.
            return true;
        }
        return QObject::eventFilter(iWatched, iEvent);
    }

private:
    std::function<void()> fOnClick;
};

} // namespace

TMassEditItemForm::TMassEditItemForm(QWidget* iOwner, IInstanceDataPtr iInstance,
                                     std::vector<IPlaylistItemPtr> iItems, IUpdateObjectPtr iOwnerLock,
                                     bool iAllowDatabaseImportExport)
    : QDialog(iOwner), fInstance(std::move(iInstance)), fOriginalItems(std::move(iItems)),
      fOwnerLock(std::move(iOwnerLock)), fAllowDatabaseImportExport(iAllowDatabaseImportExport) {
    fPlaylist = CreateObject<TPlaylist>(fInstance);
    {
        // One update bracket spans all the additions and ends before the tree view is attached.
        // Clones are added in the order of fOriginalItems, the pairing by index that OkClicked
        // relies on.
        TUpdateObject::TUpdateLocker lock(*fPlaylist);
        for (const IPlaylistItemPtr& item : fOriginalItems)
            fPlaylist->Add(item->Clone());
    }
    setWindowTitle(Translate("Mass Edit"));
    resize(755, 454);

    // These buttons share one caption, so the object name is what tells them apart.
    const auto apply = [this](const char* iName) {
        auto* button = new QPushButton(Translate("Apply"), this);
        button->setObjectName(QString::fromLatin1(iName));
        return button;
    };
    const auto named = [](QWidget* iWidget, const char* iName) {
        iWidget->setObjectName(QString::fromLatin1(iName));
        return iWidget;
    };
    edTitle = new QLineEdit(this);
    edArtist = new QLineEdit(this);
    edEndType = new QLineEdit(this);
    cbItemType = new QComboBox(this);
    memComment = new QPlainTextEdit(this);
    memComment->setMaximumHeight(60);
    cbAttributeName = new QComboBox(this);
    cbAttributeName->setEditable(true);
    cbAttributeValue = new QComboBox(this);
    cbAttributeValue->setEditable(true);
    shColor = new QFrame(this);
    shColor->setFrameShape(QFrame::Box);
    shColor->setMinimumSize(60, 22);
    shColor->setAutoFillBackground(true);
    btnResetColor = new QPushButton(Translate("Reset"), this);
    edAmplification = new QLineEdit(this);
    udAmplification = new QSpinBox(this);
    // Whole decibels only; ApplyAmplification passes the value on as it stands here.
    udAmplification->setRange(-100, 100);
    udAmplification->setValue(0);
    edAmplification->hide();
    btnApplyTitle = apply("btnApplyTitle");
    btnApplyArtists = apply("btnApplyArtists");
    btnApplyEndType = apply("btnApplyEndType");
    btnApplyType = apply("btnApplyType");
    btnApplyComment = apply("btnApplyComment");
    btnApplyAttribute = apply("btnApplyAttribute");
    btnApplyColor = apply("btnApplyColor");
    btnApplyAmplfication = apply("btnApplyAmplfication");
    btnRereadTag = new QPushButton(Translate("File Tag"), this);
    btnRereadKMD = new QPushButton(Translate("KMD"), this);
    btnRereadDatabase = new QPushButton(Translate("Database"), this);
    btnExportFileTag = new QPushButton(Translate("File Tag"), this);
    btnExportKMD = new QPushButton(Translate("KMD"), this);
    btnExportDatabase = new QPushButton(Translate("Database"), this);
    btnNormalize = new QPushButton(Translate("Normalize"), this);
    btnOK = new QPushButton(Translate("OK"), this);
    btnOK->setDefault(true);
    btnCancel = new QPushButton(Translate("Cancel"), this);
    named(edTitle, "edTitle");
    named(edArtist, "edArtist");
    named(edEndType, "edEndType");
    named(cbItemType, "cbItemType");
    named(memComment, "memComment");
    named(cbAttributeName, "cbAttributeName");
    named(cbAttributeValue, "cbAttributeValue");
    named(shColor, "shColor");
    named(btnResetColor, "btnResetColor");
    named(udAmplification, "udAmplification");
    named(btnRereadTag, "btnRereadTag");
    named(btnRereadKMD, "btnRereadKMD");
    named(btnRereadDatabase, "btnRereadDatabase");
    named(btnExportFileTag, "btnExportFileTag");
    named(btnExportKMD, "btnExportKMD");
    named(btnExportDatabase, "btnExportDatabase");
    named(btnNormalize, "btnNormalize");
    named(btnOK, "btnOK");
    named(btnCancel, "btnCancel");

    auto* fields = new QWidget;
    auto* grid = new QGridLayout(fields);
    int row = 0;
    // Captures row by reference and advances it, so the order of the calls is the order on screen.
    // An empty label or a null button leaves its grid cell empty.
    const auto addRow = [&](const QString& iLabel, QWidget* iControl, QWidget* iButton) {
        if (!iLabel.isEmpty())
            grid->addWidget(new QLabel(iLabel, fields), row, 0, Qt::AlignLeft | Qt::AlignTop);
        grid->addWidget(iControl, row, 1);
        if (iButton)
            grid->addWidget(iButton, row, 2, Qt::AlignTop);
        ++row;
    };
    const auto pair = [fields](std::initializer_list<QWidget*> iWidgets) {
        auto* box = new QWidget(fields);
        auto* layout = new QHBoxLayout(box);
        layout->setContentsMargins(0, 0, 0, 0);
        for (QWidget* widget : iWidgets)
            layout->addWidget(widget);
        // The trailing stretch takes the spare width, which keeps the controls together at the
        // left.
        layout->addStretch(1);
        return box;
    };
    addRow(Translate("Title:"), edTitle, btnApplyTitle);
    addRow(Translate("Artist:"), edArtist, btnApplyArtists);
    addRow(Translate("Ending:"), edEndType, btnApplyEndType);
    addRow(Translate("Type:"), cbItemType, btnApplyType);
    addRow(Translate("Comment:"), memComment, btnApplyComment);
    // Built by hand instead of with pair: both combo boxes have stretch 1 and share the width
    // equally, where pair would give the spare width to its trailing stretch.
    auto* attribute = new QWidget(fields);
    auto* attributeLayout = new QHBoxLayout(attribute);
    attributeLayout->setContentsMargins(0, 0, 0, 0);
    attributeLayout->addWidget(cbAttributeName, 1);
    attributeLayout->addWidget(new QLabel(QStringLiteral("="), attribute));
    attributeLayout->addWidget(cbAttributeValue, 1);
    addRow(Translate("Set Attribute:"), attribute, btnApplyAttribute);
    addRow(Translate("Color:"), pair({shColor, btnResetColor}), btnApplyColor);
    addRow(Translate("Amplification (dB):"), pair({udAmplification}), btnApplyAmplfication);
    addRow(Translate("Re-read:"), pair({btnRereadTag, btnRereadKMD, btnRereadDatabase}), nullptr);
    addRow(Translate("Export:"), pair({btnExportFileTag, btnExportKMD, btnExportDatabase}), nullptr);
    addRow(QString(), pair({btnNormalize}), nullptr);
    grid->setColumnStretch(1, 1);
    // After eleven addRow calls the rows are 0 to 10 and row is 11, an empty row below them. It
    // takes the spare height, so the fields stay packed at the top.
    grid->setRowStretch(row, 1);
    auto* scroll = new QScrollArea(this);
    // Makes the column follow the width of the scroll area, which matters as there is no
    // horizontal scroll bar to reach the rest.
    scroll->setWidgetResizable(true);
    // The column scrolls down only: its Apply buttons stay in sight beside their fields.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(fields);

    fTreeView = new TTextPlaylistTreeView(this, QStringLiteral("MassEditPlaylist"), fInstance);
    fTreeView->setObjectName(QStringLiteral("fTreeView"));
    fTreeView->SetReadOnly(true);
    // Walks all columns from the number to the file name and leaves only title and artist visible.
    // This counts on the column values being consecutive.
    for (int column = TTextPlaylistTreeView::colNumber; column <= TTextPlaylistTreeView::colFilename;
         ++column)
        fTreeView->SetColumnVisible(TTextPlaylistTreeView::TColumn(column),
                                    column == TTextPlaylistTreeView::colTitle ||
                                        column == TTextPlaylistTreeView::colArtist);
    fTreeView->SetList(fPlaylist);

    fTreeView->setFixedWidth(250);
    auto* main = new QHBoxLayout;
    main->addWidget(fTreeView);
    main->addWidget(scroll, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(main, 1);
    layout->addLayout(buttons);

    // Must come before LoadFields, which selects an entry. LoadFields and ApplyType use the
    // entry's index as the numeric TPlaylistItemType, so the entries have to be in the order of
    // that enum.
    FillItemTypeComboBox(*cbItemType);
    LoadCustomColors(fInstance);
    btnRereadDatabase->setEnabled(fAllowDatabaseImportExport);
    btnExportDatabase->setEnabled(fAllowDatabaseImportExport);
    // May give no engine; then the button is disabled here and Normalize returns at once.
    fAutoCueEngine = fInstance->GetFactory().TryCreateObject<IAutoCueEngine>(0);
    btnNormalize->setEnabled(fAutoCueEngine != nullptr);
    // Stays disabled until the first call of Changed, as there is nothing to copy back before
    // that.
    btnOK->setEnabled(false);
    // Gives the swatch its first colour and disables the reset button, so both widgets must exist
    // by now.
    ResetColor();

    // Turns a method into a click handler that runs it inside ReportingErrors, since exceptions
    // must not travel through Qt's event handling. The returned lambda holds the method pointer by
    // value because it outlives this call.
    const auto guarded = [this](void (TMassEditItemForm::*iAction)()) {
        return [this, iAction] { ReportingErrors([&] { (this->*iAction)(); }); };
    };
    connect(btnApplyTitle, &QPushButton::clicked, this, guarded(&TMassEditItemForm::ApplyTitle));
    connect(btnApplyArtists, &QPushButton::clicked, this, guarded(&TMassEditItemForm::ApplyArtist));
    connect(btnApplyEndType, &QPushButton::clicked, this, guarded(&TMassEditItemForm::ApplyEndType));
    connect(btnApplyType, &QPushButton::clicked, this, guarded(&TMassEditItemForm::ApplyType));
    connect(btnApplyComment, &QPushButton::clicked, this, guarded(&TMassEditItemForm::ApplyComment));
    connect(btnApplyAttribute, &QPushButton::clicked, this, guarded(&TMassEditItemForm::ApplyAttribute));
    connect(btnApplyColor, &QPushButton::clicked, this, guarded(&TMassEditItemForm::ApplyColor));
    connect(btnApplyAmplfication, &QPushButton::clicked, this,
            guarded(&TMassEditItemForm::ApplyAmplification));
    connect(btnResetColor, &QPushButton::clicked, this, [this] { ResetColor(); });
    connect(btnRereadTag, &QPushButton::clicked, this, guarded(&TMassEditItemForm::RereadFileTag));
    connect(btnRereadKMD, &QPushButton::clicked, this, guarded(&TMassEditItemForm::RereadKMD));
    connect(btnRereadDatabase, &QPushButton::clicked, this, guarded(&TMassEditItemForm::RereadDatabase));
    // The exports are not wrapped in guarded: Export catches the errors of each item itself and
    // reports them as messages.
    connect(btnExportFileTag, &QPushButton::clicked, this,
            [this] { AskAndExport(TMassEditExport::meeFileTag); });
    connect(btnExportKMD, &QPushButton::clicked, this, [this] { AskAndExport(TMassEditExport::meeKMD); });
    connect(btnExportDatabase, &QPushButton::clicked, this,
            [this] { AskAndExport(TMassEditExport::meeDatabase); });
    connect(btnNormalize, &QPushButton::clicked, this, guarded(&TMassEditItemForm::Normalize));
    connect(btnOK, &QPushButton::clicked, this, guarded(&TMassEditItemForm::OkClicked));
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cbAttributeName, &QComboBox::currentTextChanged, this, [this] { AttributeNameChanged(); });
    // The filter is a child of the dialog and is deleted with it.
    shColor->installEventFilter(new TSwatchClick(this, [this] { ChooseColor(); }));

    // Needs the clones and the filled type list. Filling the fields does not call Changed, so OK
    // remains disabled.
    LoadFields();
}

TMassEditItemForm::~TMassEditItemForm() {
    // The tree view is a child widget and outlives the members of this class, so it lets go of the
    // list before fPlaylist is released.
    fTreeView->SetList(nullptr);
    // Happens however the dialog was closed, so custom colours are kept after Cancel too.
    SaveCustomColors(fInstance);
}

void TMassEditItemForm::LoadFields() {
    // The set sorts the names and drops duplicates between the standard attributes and those found
    // on the items.
    std::set<QString> names;
    {
        const IStandardAttributeListPtr standard = GetAllStandardAttributes(fInstance);
        // The block ends this lock before the playlist is locked below, so the two are not held
        // together.
        TUpdateObject::TReadLocker lock(*standard);
        for (int i = 0; i < standard->GetCount(); ++i)
            names.insert(standard->GetItem(i)->GetName());
    }
    QString title;
    QString artist;
    QString endType;
    int type = 0;
    {
        TUpdateObject::TReadLocker lock(*fPlaylist);
        for (int i = 0; i < fPlaylist->GetCount(); ++i) {
            const IPlaylistItemPtr item = fPlaylist->GetItem(i);
            const IStringsPtr attributes = item->GetAttributes();
            for (int a = 0; a < attributes->GetCount(); ++a)
                if (const QString name = attributes->GetName(a); !name.isEmpty())
                    names.insert(name);
            // The first item supplies the values that the later ones are compared with. With
            // titles "A", "A", "B" the third clears the title, and it stays empty from then on: a
            // further "A" differs from the empty text and clears it again.
            if (i == 0) {
                title = item->GetTitle();
                artist = item->GetArtist();
                endType = item->GetEndType();
                type = int(item->GetItemType());
                continue;
            }
            if (item->GetTitle() != title)
                title.clear();
            if (item->GetArtist() != artist)
                artist.clear();
            if (item->GetEndType() != endType)
                endType.clear();
            // Mixed types end as pitUnknown and stay so, as any later item either equals it or
            // sets it again.
            if (int(item->GetItemType()) != type)
                type = int(TPlaylistItemType::pitUnknown);
        }
    }
    edTitle->setText(title);
    edArtist->setText(artist);
    edEndType->setText(endType);
    // The enum's number is used directly as the index of the entry.
    cbItemType->setCurrentIndex(type);
    // Clearing and refilling an editable combo box changes its text, and each change would run
    // AttributeNameChanged over all the items.
    const bool was = cbAttributeName->blockSignals(true);
    cbAttributeName->clear();
    for (const QString& name : names)
        cbAttributeName->addItem(name);
    // Removes the name that adding the first entry put into the edit field.
    cbAttributeName->setEditText(QString());
    cbAttributeName->blockSignals(was);
    cbAttributeValue->setEditText(QString());
    // Called by hand because the signals were blocked; it brings the value list and the Apply
    // button in line with the empty name.
    AttributeNameChanged();
}

QStringList TMassEditItemForm::AttributeValues(const QString& iName) {
    std::set<QString> values;
    TUpdateObject::TReadLocker lock(*fPlaylist);
    for (int i = 0; i < fPlaylist->GetCount(); ++i) {
        const IStringsPtr attributes = fPlaylist->GetItem(i)->GetAttributes();
        // An item without the attribute counts as having the empty value. Values "Rock" and "Rock"
        // plus one item without it give two entries, the empty text and "Rock".
        values.insert(attributes->IndexOfName(iName) >= 0 ? attributes->GetValue(iName) : QString());
    }
    return QStringList(values.begin(), values.end());
}

void TMassEditItemForm::AttributeNameChanged() {
    const QString name = cbAttributeName->currentText();
    // An attribute cannot be set without a name; ApplyAttribute makes the same check.
    btnApplyAttribute->setEnabled(!name.isEmpty());
    cbAttributeValue->clear();
    if (name.isEmpty()) {
        cbAttributeValue->setEditText(QString());
        return;
    }
    const QStringList values = AttributeValues(name);
    cbAttributeValue->addItems(values);
    // A value is shown only if all the items agree. One entry "Rock" is filled in, while the empty
    // text and "Rock" together leave the field blank and are only offered in the list.
    cbAttributeValue->setEditText(values.size() == 1 ? values.front() : QString());
}

void TMassEditItemForm::ForEachItem(const std::function<void(const IPlaylistItemPtr&)>& iAction) {
    // One update bracket covers the whole pass. The action runs inside it and must not add or
    // remove items, since the loop goes by index.
    TUpdateObject::TUpdateLocker lock(*fPlaylist);
    for (int i = 0; i < fPlaylist->GetCount(); ++i)
        iAction(fPlaylist->GetItem(i));
}

void TMassEditItemForm::Changed() {
    // Nothing disables OK again: once something was applied, it stays available, even if the
    // values end up as they were.
    btnOK->setEnabled(true);
}

void TMassEditItemForm::ApplyTitle() {
    // Read once, so every copy gets the same text. An empty field is applied as well and gives all
    // the copies an empty title; LoadFields leaves the field empty when the titles differ.
    const QString text = edTitle->text();
    ForEachItem([&](const IPlaylistItemPtr& iItem) { iItem->SetTitle(text); });
    Changed();
}

void TMassEditItemForm::ApplyArtist() {
    const QString text = edArtist->text();
    ForEachItem([&](const IPlaylistItemPtr& iItem) { iItem->SetArtist(text); });
    Changed();
}

void TMassEditItemForm::ApplyEndType() {
    const QString text = edEndType->text();
    ForEachItem([&](const IPlaylistItemPtr& iItem) { iItem->SetEndType(text); });
    Changed();
}

void TMassEditItemForm::ApplyType() {
    // The index is -1 when nothing is selected; it is raised to 0, so the cast gets no negative
    // number.
    const auto type = TPlaylistItemType(std::max(cbItemType->currentIndex(), 0));
    ForEachItem([&](const IPlaylistItemPtr& iItem) { iItem->SetItemType(type); });
    Changed();
}

void TMassEditItemForm::ApplyComment() {
    const QString text = memComment->toPlainText();
    ForEachItem([&](const IPlaylistItemPtr& iItem) { iItem->SetComment(text); });
    Changed();
}

void TMassEditItemForm::ApplyAttribute() {
    const QString name = cbAttributeName->currentText();
    // The button is disabled for an empty name, but this method is public and can be called
    // without it.
    if (name.isEmpty())
        return;
    const QString value = cbAttributeValue->currentText();
    ForEachItem([&](const IPlaylistItemPtr& iItem) { iItem->GetAttributes()->SetValue(name, value); });
    Changed();
}

void TMassEditItemForm::ApplyColor() {
    // After ResetColor this writes ColorNone, which is how a colour is taken off the items.
    ForEachItem([&](const IPlaylistItemPtr& iItem) { iItem->SetColor(fColor); });
    Changed();
}

void TMassEditItemForm::ApplyAmplification() {
    // The value replaces the present amplification and is not added to it: 3 gives each playable
    // item 3, whatever it had before.
    const double decibels = udAmplification->value();
    ForEachItem([&](const IPlaylistItemPtr& iItem) {
        // Items that cannot be played keep their amplification.
        if (iItem->IsPlayable())
            iItem->SetAmplification(decibels);
    });
    Changed();
}

void TMassEditItemForm::SetChosenColor(TColor iColor) {
    // Only remembers the colour and shows it; the copies change when ApplyColor runs.
    fColor = iColor;
    QPalette palette = shColor->palette();
    // The frame fills its background from the Window role, so this is the palette entry that
    // colours the swatch.
    palette.setColor(QPalette::Window, ColorOfTColor(iColor));
    shColor->setPalette(palette);
    btnResetColor->setEnabled(true);
}

void TMassEditItemForm::ResetColor() {
    fColor = ColorNone;
    QPalette palette = shColor->palette();
    // The local variable hides the method palette(), hence this->. The dialog's button colour
    // stands for "no colour".
    palette.setColor(QPalette::Window, this->palette().color(QPalette::Button));
    shColor->setPalette(palette);
    btnResetColor->setEnabled(false);
}

void TMassEditItemForm::ChooseColor() {
    // The dialog opens with the colour the swatch shows, which is the button colour while none is
    // chosen.
    const QColor chosen = QColorDialog::getColor(
        fColor == ColorNone ? palette().color(QPalette::Button) : ColorOfTColor(fColor), this);
    // Cancelling the colour dialog gives an invalid colour, and the earlier choice is kept.
    if (chosen.isValid())
        SetChosenColor(TColorOfColor(chosen));
}

void TMassEditItemForm::RereadDatabase() {
    ForEachItem([&](const IPlaylistItemPtr& iItem) {
        // The leading :: picks the free function; without it the name would mean this method. OK
        // is enabled only if at least one copy was really read from its database.
        if (::RereadDatabase(fInstance, iItem))
            Changed();
    });
    // Repaints the list, as titles and artists may have changed in the copies.
    fTreeView->viewport()->update();
}

void TMassEditItemForm::RereadKMD() {
    ForEachItem([&](const IPlaylistItemPtr& iItem) {
        // False for an item that is no file or whose sidecar was not loaded; such copies do not
        // enable OK.
        if (::RereadKMD(iItem))
            Changed();
    });
    fTreeView->viewport()->update();
}

void TMassEditItemForm::RereadFileTag() {
    ForEachItem([&](const IPlaylistItemPtr& iItem) {
        // Copies that are no files are passed over.
        if (iItem->IsFile()) {
            ::RereadFileTag(iItem);
            Changed();
        }
    });
    fTreeView->viewport()->update();
}

void TMassEditItemForm::AskAndExport(TMassEditExport iKind) {
    // Nothing is written, and no progress window appears, unless the operator agrees.
    if (!ConfirmDlg(Translate("Export metadata for all selected items?"), false))
        return;
    // The window stays open with its messages until the operator closes it.
    const auto progress = std::make_shared<TProgressFormWrapper>(fInstance, Translate("Export metadata"),
                                                                 fPlaylist->GetCount(), false);
    Export(iKind, progress);
}

void TMassEditItemForm::Export(TMassEditExport iKind, const IProgressIndicatorPtr& iProgress) {
    // Held for the whole export, so the list keeps its items while they are written. What goes out
    // is the copies, with changes applied in the dialog but not yet confirmed by OK.
    TUpdateObject::TReadLocker lock(*fPlaylist);
    iProgress->SetTitle(Translate("Export metadata"));
    iProgress->SetMax(fPlaylist->GetCount());
    for (int i = 0; i < fPlaylist->GetCount(); ++i) {
        const IPlaylistItemPtr item = fPlaylist->GetItem(i);
        const QString summary = item->GetSummary();
        iProgress->SetCurrentItem(summary);
        QString result;
        // The try block is inside the loop: an item that fails gets the error text as its result,
        // and the export goes on with the next one.
        try {
            const auto file = std::dynamic_pointer_cast<IFilePlaylistItem>(item);
            switch (iKind) {
            case TMassEditExport::meeFileTag:
                if (!file) {
                    result = Translate("not a file");
                } else if (const IFileTypeHandlerPtr handler = TagWriterOf(item)) {
                    // Reached only with a handler that can write tags; TagWriterOf gives null for
                    // the others.
                    handler->WriteTags();
                    result = Translate("OK");
                } else {
                    result = Translate("not supported for this file type");
                }
                break;
            case TMassEditExport::meeKMD:
                if (file) {
                    file->SaveKMD();
                    result = Translate("OK");
                } else {
                    result = Translate("not a file");
                }
                break;
            case TMassEditExport::meeDatabase:
                // Null when the item names no database or its database is not found; both are
                // reported with the same text.
                if (const IDatabasePtr database = DatabaseOfItem(fInstance, item)) {
                    database->SavePlaylistItem(item);
                    result = Translate("OK");
                } else {
                    result = Translate("not from a database");
                }
                break;
            }
        } catch (const std::exception& e) {
            result = ExceptionMessage(e);
        }
        // The two-argument arg replaces both markers in one pass. With two chained calls, a
        // summary containing "%2" would have the result inserted into it.
        iProgress->AddMessage(QStringLiteral("%1: %2").arg(summary, result));
        iProgress->StepIt();
        // Checked after the message and the step, so an item that was begun is finished and
        // reported before the loop ends.
        if (iProgress->WasCanceled())
            break;
    }
    // Also reached after a cancel, so no item is left shown as being worked on.
    iProgress->SetCurrentItem(QString());
}

void TMassEditItemForm::Normalize() {
    // The button is disabled without an engine, but the method can be called directly.
    if (!fAutoCueEngine)
        return;
    const auto progress = std::make_shared<TProgressFormWrapper>(fInstance, false);
    // The engine works on the copies' list, so what it changes there reaches the original items
    // only through OK.
    fAutoCueEngine->NormalizeFiles(fPlaylist, progress);
    Changed();
    fTreeView->viewport()->update();
}

void TMassEditItemForm::OkClicked() {
    {
        // Behind a pointer because the owner is optional, while the lock must last to the end of
        // the block. It is released after the read lock, once all the items are written.
        std::unique_ptr<TUpdateObject::TUpdateLocker> lock;
        if (fOwnerLock)
            lock = std::make_unique<TUpdateObject::TUpdateLocker>(*fOwnerLock);
        TUpdateObject::TReadLocker copies(*fPlaylist);
        // Pairs items by index and stops at the shorter list: with five originals and four copies
        // the fifth original would stay unchanged.
        const int count = std::min<int>(int(fOriginalItems.size()), fPlaylist->GetCount());
        for (int i = 0; i < count; ++i)
            fOriginalItems[std::size_t(i)]->Assign(fPlaylist->GetItem(i));
    }
    // Outside the block, so both locks are released before the dialog closes. If an Assign throws,
    // this line is not reached and the dialog stays open.
    accept();
}
