/*
 * Shows the comment of a dropped item in a text box and keeps the look of that box. Drops arrive
 * at the box's viewport, pass through eventFilter and end in ShowItems, which replaces the text.
 * The look has one way in, SetTextLook, used by the constructor, SetConfig and the settings
 * dialog; it updates the fields and the widget together, so GetConfig can write the fields without
 * asking the widget.
 */
#include "GUI/ToolWindows/Display/CommentViewerToolWindowForm.h"

#include "Classes/Interfaces/Playlist/PlaylistItemInterface.h"
#include "GUI/Controls/AlignmentNames.h"
#include "GUI/Controls/ButtonSkin.h"
#include "GUI/Controls/ColorBox.h"
#include "GUI/Controls/ListItemsDrop.h"
#include "GUI/ToolWindows/Display/CommentViewerToolWindowConfigForm.h"
#include "Playlist/Model/Playlist.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QVBoxLayout>

namespace {

const QString cBackgroundColorKey = QStringLiteral("BackgroundColor");
const QString cAlignmentKey = QStringLiteral("Alignment");

} // namespace

// Alignment is set in two places: the document's default option, which serves paragraphs without
// an alignment of their own, and the block format of the paragraphs already there. Merging a
// format that holds nothing but the alignment leaves their other properties alone.
void SetTextBoxAlignment(QPlainTextEdit& ioBox, Qt::Alignment iAlignment) {
    QTextOption option = ioBox.document()->defaultTextOption();
    option.setAlignment(iAlignment);
    ioBox.document()->setDefaultTextOption(option);
    QTextCursor cursor(ioBox.document());
    cursor.select(QTextCursor::Document);
    QTextBlockFormat format;
    format.setAlignment(iAlignment);
    cursor.mergeBlockFormat(format);
}

TCommentViewerToolWindowForm::TCommentViewerToolWindowForm(QWidget* iOwner, const IInstanceDataPtr& iInstance)
    : TBaseToolWindowForm(iOwner, iInstance), memComment(new QPlainTextEdit(MainPanel())) {
    memComment->setObjectName(QStringLiteral("memComment"));
    memComment->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The layout then ignores the box's size hints, so the text box does not dictate the size of
    // the window.
    memComment->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    auto* layout = new QVBoxLayout(MainPanel());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(memComment);
    memComment->setAcceptDrops(true);
    // A scrolling text box receives its mouse and drag events on the viewport, so a filter on the
    // box itself would miss the drops.
    memComment->viewport()->installEventFilter(this);
    TFontSettings font;
    font.Name = QStringLiteral("Arial");
    // 19 pixels on a screen of 96 dots per inch.
    font.Size = 14;
    font.Color = TColorOfColor(memComment->palette().color(QPalette::Text));
    SetTextLook(font, TColorOfColor(memComment->palette().color(QPalette::Base)), Qt::AlignLeft);
}

void TCommentViewerToolWindowForm::SetTextLook(const TFontSettings& iFont, TColor iBackground,
                                               Qt::Alignment iAlignment) {
    fFont = iFont;
    fBackgroundColor = iBackground;
    // Other bits are dropped so that the settings dialog can compare with ==: AlignRight |
    // AlignVCenter is kept as AlignRight.
    fAlignment = iAlignment & Qt::AlignHorizontal_Mask;
    memComment->setFont(FontOfSettings(iFont));
    QPalette palette = memComment->palette();
    palette.setColor(QPalette::Base, ColorOfTColor(iBackground));
    palette.setColor(QPalette::Text, ColorOfTColor(iFont.Color));
    memComment->setPalette(palette);
    SetTextBoxAlignment(*memComment, fAlignment);
}

void TCommentViewerToolWindowForm::ShowItems(const IPlaylistPtr& iItems) {
    if (!iItems || iItems->GetCount() == 0)
        return;
    memComment->setPlainText(iItems->GetItem(0)->GetComment());
    // setPlainText rebuilds the paragraphs, so their alignment has to be set again.
    SetTextBoxAlignment(*memComment, fAlignment);
}

bool TCommentViewerToolWindowForm::eventFilter(QObject* iWatched, QEvent* iEvent) {
    // Events of other watched objects belong to the base class.
    if (iWatched != memComment->viewport())
        return TBaseToolWindowForm::eventFilter(iWatched, iEvent);
    return HandleListItemsDrop(iEvent, InterfaceID<IPlaylist>(), [this](const IInterfacePtr& iItems) {
        // The cast gives null for an object that is no playlist, and ShowItems ignores null.
        ShowItems(std::dynamic_pointer_cast<IPlaylist>(iItems));
    });
}

TBaseToolWindowConfigForm* TCommentViewerToolWindowForm::GetConfigForm(QWidget* iOwner) {
    return CreateInstanceForm<TCommentViewerToolWindowConfigForm>(iOwner, fInstance, this);
}

IConfigValuesPtr TCommentViewerToolWindowForm::GetConfig() {
    IConfigValuesPtr config = TBaseToolWindowForm::GetConfig();
    config->WriteFont(QString(), fFont);
    config->WriteColor(cBackgroundColorKey, fBackgroundColor);
    config->WriteString(cAlignmentKey, AlignmentToString(fAlignment));
    return config;
}

void TCommentViewerToolWindowForm::SetConfig(const IConfigValuesPtr& iConfig) {
    TBaseToolWindowForm::SetConfig(iConfig);
    // The present look supplies the fallback for each value, and SetTextLook then applies all of
    // it in one step.
    TFontSettings font = fFont;
    iConfig->ReadFont(QString(), font);
    SetTextLook(font, iConfig->ReadColor(cBackgroundColorKey, fBackgroundColor),
                StringToAlignment(iConfig->ReadString(cAlignmentKey, QString()), fAlignment));
}
