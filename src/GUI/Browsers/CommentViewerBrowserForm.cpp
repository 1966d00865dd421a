/*
 * Shows the comment of a dropped playlist's first item in a text box. FormCreate builds the box,
 * takes its font and background from the skin settings and installs the form as event filter on
 * the box's viewport. eventFilter then offers the viewport's events to the drop helper, whose
 * callback passes the items to ShowItems.
 */
#include "GUI/Browsers/CommentViewerBrowserForm.h"

#include "Classes/Config/Configuration.h"
#include "Classes/Instance/InstanceData.h"
#include "GUI/Controls/ButtonSkin.h"
#include "GUI/Controls/ColorBox.h"
#include "GUI/Controls/ListItemsDrop.h"
#include "GUI/Controls/SkinCategory.h"
#include "Playlist/Model/Playlist.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

TCommentViewerBrowserForm::~TCommentViewerBrowserForm() {
    FormDestroy();
}

void TCommentViewerBrowserForm::FormCreate() {
    TBaseBrowserForm::FormCreate();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, 3);
    memComment = new QPlainTextEdit(this);
    memComment->setObjectName(QStringLiteral("memComment"));
    IConfiguration& config = *fInstance->GetConfig();
    const QString section = QStringLiteral("CommentViewerBrowser");
    TFontSettings font;
    font.Name = QStringLiteral("Tahoma");
    font.Size = 10;
    config.ReadFont(cSkinCategory, section, QString(), font);
    memComment->setFont(FontOfSettings(font));
    QPalette palette = memComment->palette();
    palette.setColor(QPalette::Base,
                     ColorOfTColor(config.ReadColor(cSkinCategory, section, QStringLiteral("BackgroundColor"),
                                                    TColorOfColor(palette.color(QPalette::Base)))));
    memComment->setPalette(palette);
    memComment->setAcceptDrops(true);
    // Qt delivers a scroll area's drag and drop events to its viewport, so a filter on the box
    // itself would miss them.
    memComment->viewport()->installEventFilter(this);
    layout->addWidget(memComment);
}

void TCommentViewerBrowserForm::ShowItems(const IPlaylistPtr& iItems) {
    // Null also arrives when the cast in eventFilter finds no playlist; like an empty list, it
    // changes nothing.
    if (iItems && iItems->GetCount() > 0)
        memComment->setPlainText(iItems->GetItem(0)->GetComment());
}

bool TCommentViewerBrowserForm::eventFilter(QObject* iWatched, QEvent* iEvent) {
    if (iWatched != memComment->viewport())
        return TBaseBrowserForm::eventFilter(iWatched, iEvent);
    return HandleListItemsDrop(iEvent, InterfaceID<IPlaylist>(), [this](const IInterfacePtr& iItems) {
        ShowItems(std::dynamic_pointer_cast<IPlaylist>(iItems));
    });
}
