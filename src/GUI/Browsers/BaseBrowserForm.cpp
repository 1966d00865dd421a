/*
 * Implements the common parts of the browser forms in three layers. The base form deals with
 * caption, XML and handing a selection to the insert handler. The next layer drives an item view:
 * it turns browser commands into key events and applies the skin. The playlist layer creates the
 * actual tree view in FormCreate and stores it in fVirtualTree, on which the middle layer depends;
 * until then commands and skin loading do nothing.
 */
#include "GUI/Browsers/BaseBrowserForm.h"

#include "Classes/Config/Configuration.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Routines/Translation.h"
#include "Classes/Storage/XMLDocument.h"
#include "GUI/Controls/ButtonSkin.h"
#include "GUI/Controls/ColorBox.h"
#include "GUI/Controls/SkinCategory.h"
#include "GUI/PlaylistView/TextPlaylistTreeView.h"
#include "Playlist/Model/Playlist.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {

// Gives every row of a browser's view the skin's row height.
class TRowHeightDelegate final : public QStyledItemDelegate {
public:
    TRowHeightDelegate(int iHeight, QObject* iParent) : QStyledItemDelegate(iParent), fHeight(iHeight) {}
    QSize sizeHint(const QStyleOptionViewItem& iOption, const QModelIndex& iIndex) const override {
        // Only the height is replaced; the width still follows the content.
        QSize size = QStyledItemDelegate::sizeHint(iOption, iIndex);
        size.setHeight(fHeight);
        return size;
    }

private:
    int fHeight;
};

} // namespace

TBaseBrowserForm::TBaseBrowserForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                   const QString& iCustomCaption)
    : TBaseInstanceForm(iOwner, iInstance), fCustomCaption(iCustomCaption) {
    // Makes the form an ordinary child widget embedded in its owner, not a window of its own.
    setWindowFlags(Qt::Widget);
}

// A null node is allowed and gives an empty caption, which means the standard one.
TBaseBrowserForm::TBaseBrowserForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                   const ISXMLNodePtr& iXML)
    : TBaseBrowserForm(iOwner, iInstance, iXML ? iXML->GetAttribute(QStringLiteral("Caption")) : QString()) {}

void TBaseBrowserForm::FormCreate() {
    TBaseInstanceForm::FormCreate();
    fOptions = ReadBrowserOptions(fInstance);
}

QString TBaseBrowserForm::GetClassID() const {
    return GetFormClass().GetClassID();
}

// A custom caption is shown as it stands; the class description is translated at each call.
QString TBaseBrowserForm::GetCaption() const {
    return fCustomCaption.isEmpty() ? Translate(GetFormClass().GetClassDescription()) : fCustomCaption;
}

// The default is an empty playlist, not null, so callers can ask for its count directly.
IPlaylistPtr TBaseBrowserForm::GetSelection() {
    return CreateObject<TPlaylist>(fInstance);
}

void TBaseBrowserForm::ExecuteBrowserCommand(TBrowserCommand, const QString&) {}

ISXMLNodePtr TBaseBrowserForm::SaveAsXML(const ISXMLDocumentPtr& iDocument) {
    // The element is named after the class ID. The caption is written only if it is a custom one,
    // so a standard caption is not frozen in the language in use when saving.
    ISXMLNodePtr node = iDocument->CreateElement(GetClassID());
    if (!fCustomCaption.isEmpty())
        node->SetAttribute(QStringLiteral("Caption"), fCustomCaption);
    return node;
}

void TBaseBrowserForm::InsertSelection(TInsertPosition iPosition) {
    // Checked first, so no selection is built when nobody would receive it.
    if (!fOnInsert)
        return;
    const IPlaylistPtr selection = GetSelection();
    // The handler is never called with a null or empty selection.
    if (selection && selection->GetCount() > 0)
        fOnInsert(*this, selection, iPosition);
}

// Cursor commands are replayed as key events, while focus and toggle act on the view directly and
// return early.
void TBaseVTBrowserForm::ExecuteBrowserCommand(TBrowserCommand iCommand, const QString&) {
    if (!fVirtualTree)
        return;
    int key = 0;
    switch (iCommand) {
    case TBrowserCommand::bcFocus:
        fVirtualTree->setFocus();
        return;
    case TBrowserCommand::bcCursorUp:
        key = Qt::Key_Up;
        break;
    case TBrowserCommand::bcCursorDown:
        key = Qt::Key_Down;
        break;
    case TBrowserCommand::bcCursorLeft:
        key = Qt::Key_Left;
        break;
    case TBrowserCommand::bcCursorRight:
        key = Qt::Key_Right;
        break;
    // Flips the whole row of the current cell and leaves the cursor and focus where they are. A
    // view without a model has no selection model, hence the second check.
    case TBrowserCommand::bcToggleSelect: {
        const QModelIndex current = fVirtualTree->currentIndex();
        if (current.isValid() && fVirtualTree->selectionModel())
            fVirtualTree->selectionModel()->select(current,
                                                   QItemSelectionModel::Toggle | QItemSelectionModel::Rows);
        return;
    }
    // Commands not listed here are ignored and do not move the focus.
    default:
        return;
    }
    fVirtualTree->setFocus();
    // The view moves as for the real key, with its own rules for the selection.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    // sendEvent delivers at once and does not take ownership, so the events can live on the stack.
    QApplication::sendEvent(fVirtualTree, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(fVirtualTree, &release);
}

// The view's present colour and font serve as defaults, so settings that the skin leaves out keep
// their look.
void TBaseVTBrowserForm::DoLoadSkin() {
    if (!fVirtualTree)
        return;
    IConfiguration& config = *fInstance->GetConfig();
    const QString section = QStringLiteral("Browser");
    QPalette palette = fVirtualTree->palette();
    const TColor background = config.ReadColor(cSkinCategory, section, QStringLiteral("BackgroundColor"),
                                               TColorOfColor(palette.color(QPalette::Base)));
    palette.setColor(QPalette::Base, ColorOfTColor(background));
    fVirtualTree->setPalette(palette);
    TFontSettings font;
    const QFont current = fVirtualTree->font();
    font.Name = current.family();
    // pointSize is -1 for a font sized in pixels; 9 is used then.
    font.Size = current.pointSize() > 0 ? current.pointSize() : 9;
    config.ReadFont(cSkinCategory, section, QString(), font);
    fVirtualTree->setFont(FontOfSettings(font));
    // Measured after the new font is set, so the default fits it: a font height of 16 gives rows
    // of 23.
    const int defaultHeight = QFontMetrics(fVirtualTree->font()).height() + 7;
    const int height =
        config.ReadInteger(cSkinCategory, section, QStringLiteral("NodeHeight"), defaultHeight);
    // A negative height in a skin file would leave the rows unusable: the default stands.
    const int rowHeight = height >= 0 ? height : defaultHeight;
    // A view does not own its delegate, so the view is also made the parent, which deletes it.
    fVirtualTree->setItemDelegate(new TRowHeightDelegate(rowHeight, fVirtualTree));
}

// Runs here because the members of this class are already gone once a base destructor runs.
TBasePlaylistBrowserForm::~TBasePlaylistBrowserForm() {
    FormDestroy();
}

void TBasePlaylistBrowserForm::FormCreate() {
    TBaseVTBrowserForm::FormCreate();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    fTreeView = new TTextPlaylistTreeView(this, GetColumnConfigSection(), fInstance);
    fTreeView->setObjectName(QStringLiteral("TreeView"));
    layout->addWidget(fTreeView);
    fTreeView->SetOptions({TTextPlaylistTreeViewOption::poDragSource, TTextPlaylistTreeViewOption::poSorting,
                           TTextPlaylistTreeViewOption::poEditItem});
    fTreeView->SetList(fPlaylist);
    // The column does not matter: a double click on any of them inserts the selection.
    fTreeView->OnColumnDblClick = [this](int) { InsertSelection(TInsertPosition::ipAuto); };
    // Must come before DoLoadSkin, which returns without doing anything while this pointer is
    // null.
    fVirtualTree = fTreeView;
    DoLoadSkin();
}

// Falls back to the empty playlist of the base form if there is no view yet or the view returns
// null.
IPlaylistPtr TBasePlaylistBrowserForm::GetSelection() {
    IPlaylistPtr selection = fTreeView ? fTreeView->GetPlaylistSelection() : nullptr;
    return selection ? selection : TBaseBrowserForm::GetSelection();
}
