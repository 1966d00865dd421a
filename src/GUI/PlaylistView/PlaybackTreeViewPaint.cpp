// The playlist view's look: its skin, the rows' heights, colours and fonts, and the painting
// of every cell.
#include "GUI/PlaylistView/PlaybackTreeView.h"

#include "Classes/Config/Configuration.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Interfaces/Audio/AudioSourceInterface.h"
#include "Classes/Interfaces/Playlist/InlineDataInterface.h"
#include "Classes/Routines/DateTime.h"
#include "Classes/Routines/TextRoutines.h"
#include "Classes/Routines/TimeTexts.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Controls/ButtonSkin.h"
#include "GUI/Controls/ColorBox.h"
#include "GUI/Controls/DrawingTools.h"
#include "GUI/Controls/ProgressBarPainter.h"
#include "GUI/Controls/SkinCategory.h"
#include "GUI/Controls/TreeColors.h"
#include "Playlist/Cues/RampCountdown.h"

#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QPainter>
#include <QPaintEvent>
#include <QRegularExpression>

#include <cmath>

namespace {

using F = TPlaylistFontCategory;
using O = TPlaylistGUIOption;
using S = TPlayerState;

// The skin's entries of a comma list; none for an absent key.
QStringList SkinList(const QString& iText) {
    // Without this test an absent key would split into a list holding one empty entry instead of
    // no entries.
    if (iText.trimmed().isEmpty())
        return {};
    // The pattern takes the blanks around a comma with it, so "60 , *,0" gives "60", "*" and "0".
    // It is static so that it is compiled once.
    static const QRegularExpression cSeparator(QStringLiteral("\\s*,\\s*"));
    return iText.trimmed().split(cSeparator);
}

// A whole number of a skin list; a typing error skips the entry rather than the window.
bool SkinNumber(const QString& iText, int& oValue) {
    // On a failed conversion toInt leaves 0 in oValue, which is also a valid entry, so callers
    // have to test the result before they use the number.
    bool ok = false;
    oValue = iText.toInt(&ok);
    return ok;
}

} // namespace

// ---- skin

void TPlaybackTreeView::LoadSkin(const QStringList& iSections) {
    // Most values are read with the field's present value as the default, so a key the skin leaves
    // out keeps what was set before. The rule tables are the exception: they are emptied and built
    // anew. The caches and the layout come last because they depend on all that was read.
    IConfiguration& config = *fInstance->GetConfig();
    const QString& skin = cSkinCategory;
    LoadProgressBarColorsEx(config, skin, iSections, fProgressBarColors, fProgressBarColors);
    // ColorNone as the default tells an absent key from a real colour, so the palette stays
    // untouched unless the skin names a background.
    const TColor background =
        config.ReadColorEx(skin, iSections, QStringLiteral("BackgroundColor"), ColorNone);
    QPalette colors = palette();
    if (background != ColorNone) {
        colors.setColor(QPalette::Base, ColorOfTColor(background));
        setPalette(colors);
    }
    fSelectedFontColor =
        config.ReadColorEx(skin, iSections, QStringLiteral("SelectedFontColor"), fSelectedFontColor);
    // The present grid colour goes in as the starting value and is taken back below unless it
    // comes out as ColorNone, so drawRow is left with a usable pen colour.
    TTreeColors treeColors;
    treeColors.GridLineColor = fGridLineColor;
    LoadTreeColors(config, iSections, treeColors);
    ApplyTreeColors(*this, treeColors);
    if (treeColors.GridLineColor != ColorNone)
        fGridLineColor = treeColors.GridLineColor;
    // The default of -2 stands for an absent key and leaves the tree column alone. A value of -1
    // is accepted and becomes column 0, as 0 itself does; 3 puts the tree into logical column 3.
    const int mainColumn = config.ReadIntegerEx(skin, iSections, QStringLiteral("MainColumn"), -2);
    if (mainColumn >= -1)
        setTreePosition(std::max(mainColumn, 0));
    // The comparison is with "solid" alone, so a different or misspelt style gives dotted lines.
    fSolidGridLines = config.ReadStringEx(skin, iSections, QStringLiteral("GridLineStyle"),
                                          QStringLiteral("dotted")) == QLatin1String("solid");
    fProgressBarHeight =
        config.ReadIntegerEx(skin, iSections, QStringLiteral("ProgressBarHeight"), fProgressBarHeight);
    // These three switches have fixed defaults, unlike the heights and colours around them:
    // loading a skin without the keys turns row lines on, column lines off and keeps the selection
    // visible.
    fGridLines = config.ReadOnOffEx(skin, iSections, QStringLiteral("GridLines"), true);
    fVertGridLines = config.ReadOnOffEx(skin, iSections, QStringLiteral("VertGridLines"), false);
    fHideSelection = config.ReadOnOffEx(skin, iSections, QStringLiteral("HideSelection"), false);
    ApplySkinColumns(config.ReadStringEx(skin, iSections, QStringLiteral("ColWidths"), QString()),
                     config.ReadStringEx(skin, iSections, QStringLiteral("HideColumns"), QString()),
                     config.ReadStringEx(skin, iSections, QStringLiteral("ColumnOrder"), QString()));
    fTitlePercentage =
        config.ReadIntegerEx(skin, iSections, QStringLiteral("TitlePercentage"), fTitlePercentage);
    fFixedIconSize = config.ReadIntegerEx(skin, iSections, QStringLiteral("IconSize"), fFixedIconSize);
    // The current overlay font and colour are packed into settings as the starting point for the
    // read, and unpacked into the two fields afterwards. Of the font's style, bold alone is
    // carried over.
    TFontSettings overlay{fOverlayFont.family(), fOverlayFont.pointSize(),
                          fOverlayFont.bold() ? TFontStyles{TFontStyle::fsBold} : TFontStyles{},
                          TColorOfColor(fOverlayFontColor)};
    config.ReadFontEx(skin, iSections, QStringLiteral("Overlay"), overlay);
    fOverlayFont = FontOfSettings(overlay);
    fOverlayFontColor = ColorOfTColor(overlay.Color);
    const QString overlayBackground =
        config.ReadStringEx(skin, iSections, QStringLiteral("OverlayBackgroundColor"), QString());
    // The flag, not the colour, decides how PaintOverlay works: with it the text stands on a
    // filled box, without it the text is drawn with an outline.
    if (!overlayBackground.isEmpty()) {
        fOverlayBackgroundColor = HTMLColorToColor(overlayBackground, fOverlayBackgroundColor);
        fOverlayBackgroundColorSet = true;
    }
    fOverlayOutlineWidth =
        config.ReadIntegerEx(skin, iSections, QStringLiteral("OverlayOutlineWidth"), fOverlayOutlineWidth);
    fOverlayOutlineColor =
        config.ReadColorEx(skin, iSections, QStringLiteral("OverlayOutlineColor"), fOverlayOutlineColor);
    fOverlayPosition =
        config.ReadStringEx(skin, iSections, QStringLiteral("OverlayPosition"), fOverlayPosition);
    fOverlayPaddingX =
        config.ReadIntegerEx(skin, iSections, QStringLiteral("OverlayPaddingX"), fOverlayPaddingX);
    fOverlayPaddingY =
        config.ReadIntegerEx(skin, iSections, QStringLiteral("OverlayPaddingY"), fOverlayPaddingY);

    // Rules are added one by one below, so those of the previous skin have to go first or they
    // would stay in force beside the new ones.
    fSkin.Clear();
    // The sections are walked in the order given. For DefaultRowColor the last section that names
    // a readable colour wins, since the colour found so far is the fallback of the next
    // conversion.
    for (const QString& section : iSections) {
        const IConfigValuesPtr values = config.ReadSectionValues(skin, section);
        for (int i = 0; i < values->GetCount(); ++i) {
            const QString key = values->GetName(i);
            const QString value = values->GetValueFromIndex(i);
            // This key is not a rule about particular rows: it is the base colour GetRowColor
            // starts from for items without a colour of their own.
            if (key == QLatin1String("DefaultRowColor"))
                fDefaultRowColor = HTMLColorToColor(value, fDefaultRowColor);
            else
                fSkin.AddRule(key, value);
        }
    }
    // The fonts cached for rows without node data were built from the old rules, so they are
    // dropped before the nodes are initialised again.
    fEmptyRowFonts = {};
    ForEachTreeNode(fModel->Root(), [this](TListTreeNode* iNode) { InitNode(iNode); });
    // Row heights come from the fonts, paddings and bar height just read, so a repaint alone would
    // leave the rows at their old heights.
    doItemsLayout();
    viewport()->update();
}

// The three lists count columns differently. Widths go by visible position, as the columns stand
// before this call moves them; hidden columns are logical numbers; the order lists logical numbers
// by their new position. Widths are applied first, then hiding, then moving, so the result depends
// on keeping that sequence.
void TPlaybackTreeView::ApplySkinColumns(const QString& iWidths, const QString& iHidden,
                                         const QString& iOrder) {
    QHeaderView& columns = *header();
    const int count = columns.count();
    const QStringList widths = SkinList(iWidths);
    if (!iWidths.trimmed().isEmpty()) {
        // A width list marks the widths as set by hand. Setting all sections to Interactive first
        // also ends a stretch left over from an earlier skin, since resizeSection has no lasting
        // effect on a stretched section.
        fManualColWidths = true;
        columns.setSectionResizeMode(QHeaderView::Interactive);
        // Surplus entries are ignored and a short list leaves the remaining columns as they are.
        // With "60,*,0" the first visible position becomes 60 pixels wide, the second stretches
        // and the third is hidden.
        for (int position = 0; position < std::min(int(widths.size()), count); ++position) {
            const int column = columns.logicalIndex(position);
            int width = 0;
            // The star has to be tested before the number, because SkinNumber would reject it as a
            // typing error.
            if (widths.at(position) == QLatin1String("*")) {
                columns.setSectionResizeMode(column, QHeaderView::Stretch);
            } else if (SkinNumber(widths.at(position), width)) {
                // A positive width also shows a column that was hidden, zero hides it, and a
                // negative one changes nothing.
                if (width > 0) {
                    columns.setSectionHidden(column, false);
                    columns.resizeSection(column, width);
                } else if (width == 0) {
                    columns.setSectionHidden(column, true);
                }
            }
        }
    }
    // This runs after the widths, so a column listed here ends up hidden even if it was given a
    // width above. Entries that are not numbers or lie outside the header are skipped.
    for (const QString& entry : SkinList(iHidden))
        if (int column = 0; SkinNumber(entry, column) && column >= 0 && column < count)
            columns.setSectionHidden(column, true);
    const QStringList order = SkinList(iOrder);
    // Positions are filled from the left, and visualIndex is asked afresh because each move shifts
    // other columns. With "2,1,0" on columns 0 1 2, moving column 2 to the front gives 2 0 1,
    // moving column 1 to position 1 gives 2 1 0, and the last entry is already in place.
    for (int position = 0; position < std::min(int(order.size()), count); ++position)
        if (int column = 0; SkinNumber(order.at(position), column) && column >= 0 && column < count)
            columns.moveSection(columns.visualIndex(column), position);
}

// ---- rows

TSkinRow TPlaybackTreeView::SkinRowOf(TListTreeNode* iNode) {
    // Collects the traits by which the skin's rules are matched for a row. GetRowColor,
    // GetRowPadding and GetNodeFont go through here, so a rule sees the same description of the
    // row in all three.
    TSkinRow row;
    const TPlaylistNodeData* data = NodeData(iNode);
    if (!data)
        return row;
    // Underrun and region rows are described by a state of their own and keep the defaults for the
    // rest; item type, category and level are filled in for items alone.
    if (data->NodeType != TPlaylistNodeType::ntItem) {
        row.State = data->NodeType == TPlaylistNodeType::ntUnderrun ? S::psUnderrun : S::psRegion;
        return row;
    }
    // The state has to be brought up to date before it is copied, or the rules would be matched
    // against an old one.
    UpdateNodeState(iNode);
    // Only top-level items alternate, by their index: 1, 3 and 5 do, 0 and 2 do not, and a
    // negative index never does.
    row.Alternate = iNode->Parent == fModel->Root() && data->Index >= 0 && data->Index % 2 == 1;
    row.State = data->State;
    row.ItemType = data->Item->GetItemType();
    row.ItemCategory = GetItemCategory(data->Item);
    row.Level = NodeLevel(iNode);
    return row;
}

// The colour is worked out once and kept on the node until ColorValid is cleared. Whatever changes
// the item's colour, its state or the rules has to clear that flag, or the old colour goes on
// being painted.
TColor TPlaybackTreeView::GetRowColor(TListTreeNode* iNode) {
    TPlaylistNodeData* data = NodeData(iNode);
    if (!data)
        return fDefaultRowColor;
    if (data->ColorValid)
        return data->Color;
    const TSkinRow row = SkinRowOf(iNode);
    TColor color = 0;
    if (data->NodeType == TPlaylistNodeType::ntItem) {
        // An item's own colour is normally just the base handed to the rules, which may replace
        // it. With plgoFixedItemColors it is final and the rules are not asked; items without a
        // colour start from the default row colour and go through the rules either way.
        const TColor own = data->Item->GetColor();
        color = own == ColorNone ? fDefaultRowColor : own;
        if (own == ColorNone || !fOptions.Contains(O::plgoFixedItemColors))
            color = TColor(TPlaylistSkinTables::Lookup(fSkin.RowColors, row, F::plfcTitle, int(color)));
    } else {
        const TColor base = data->NodeType == TPlaylistNodeType::ntUnderrun ? 192 : 0xFFFFFF;
        // A row's colour has no font category, yet the lookup takes one, so the title's is passed
        // here and for the paddings.
        color = TColor(TPlaylistSkinTables::Lookup(fSkin.RowColors, row, F::plfcTitle, int(base)));
    }
    data->Color = color;
    data->ColorValid = true;
    return color;
}

// The padding applies once above and once below the content: MeasureNode adds it twice to the
// height and PaintCell takes it off both edges. It is cached on the node like the row colour.
int TPlaybackTreeView::GetRowPadding(TListTreeNode* iNode) {
    TPlaylistNodeData* data = NodeData(iNode);
    if (!data)
        return 0;
    if (data->PaddingValid)
        return data->Padding;
    // The default padding is meant for items; underrun and region rows start from 0 and get a
    // padding through a skin rule alone.
    const int base = data->NodeType == TPlaylistNodeType::ntItem ? fDefaultRowPadding : 0;
    data->Padding = TPlaylistSkinTables::Lookup(fSkin.RowPaddings, SkinRowOf(iNode), F::plfcTitle, base);
    data->PaddingValid = true;
    return data->Padding;
}

// Returns a reference into a cache with one slot for each category, held by the node or, for rows
// without data, by the view. The reference must not be kept past a reset of that cache; FontFor
// returns a copy of the font.
const TRowFont& TPlaybackTreeView::GetNodeFont(TListTreeNode* iNode, TPlaylistFontCategory iCategory) {
    TPlaylistNodeData* data = NodeData(iNode);
    auto& cached = data ? data->Fonts[std::size_t(iCategory)] : fEmptyRowFonts[std::size_t(iCategory)];
    if (cached)
        return *cached;
    TSkinRow row;
    if (data) {
        row = SkinRowOf(iNode);
    } else {
        // A row without node data has nothing to describe but its emptiness, so rules for psEmpty
        // are the ones that can match it.
        row.State = S::psEmpty;
    }
    TFontSettings font;
    font.Name = QStringLiteral("Arial");
    // These are the values used where no rule applies: mid grey for played items, white on
    // underrun rows and a near black for the rest.
    font.Color = row.State == S::psHistory ? 0x808080 : row.State == S::psUnderrun ? 0xFFFFFF : 0x202020;
    const bool top = !data || row.Level == 0;
    // Start times and comments begin at 12 on any level. The other categories begin at 16 on
    // top-level rows and at 12 on nested ones.
    font.Size = iCategory == F::plfcBacktiming || iCategory == F::plfcComment ? 12 : top ? 16 : 12;
    if (iCategory == F::plfcPlayerName || iCategory == F::plfcBacktiming || iCategory == F::plfcTitle)
        font.Style = {TFontStyle::fsBold};
    // Name, size, colour and style are looked up separately, so a skin may change one of them and
    // leave the others at their base values.
    font.Name = TPlaylistSkinTables::Lookup(fSkin.FontNames, row, iCategory, font.Name);
    font.Size = TPlaylistSkinTables::Lookup(fSkin.FontSizes, row, iCategory, font.Size);
    font.Color = TColor(TPlaylistSkinTables::Lookup(fSkin.FontColors, row, iCategory, int(font.Color)));
    // The table holds plain integers, so the style set passes through the lookup as its bits and
    // is rebuilt from them.
    font.Style = TFontStyles::FromBits(
        TSetBits(TPlaylistSkinTables::Lookup(fSkin.FontStyles, row, iCategory, int(font.Style.Bits()))));
    cached = TRowFont{FontOfSettings(font), ColorOfTColor(font.Color)};
    return *cached;
}

// The font is the same whether the row is selected or not; what changes is oColor, which is always
// set. The selected colour needs the view's focus, in step with the highlight drawRow chooses, so
// texts stay readable on the inactive highlight.
QFont TPlaybackTreeView::FontFor(TListTreeNode* iNode, TPlaylistFontCategory iCategory, bool iSelected,
                                 QColor& oColor) {
    const TRowFont& font = GetNodeFont(iNode, iCategory);
    oColor = iSelected && hasFocus() ? ColorOfTColor(fSelectedFontColor) : font.Color;
    return font.Font;
}

int TPlaybackTreeView::GetFontHeight(TListTreeNode* iNode, TPlaylistFontCategory iCategory) {
    return QFontMetrics(GetNodeFont(iNode, iCategory).Font).height();
}

// MeasureNode asks this to reserve room and PaintTitleCell asks it again to draw the bar. A change
// of the answer therefore calls for a new measurement of the row, not just a repaint.
bool TPlaybackTreeView::HasProgressBar(TListTreeNode* iNode) {
    if (!fProgressBarOptions.Contains(TProgressBarOption::pboEnabled))
        return false;
    const IPlayerControlPtr player = PlayerOfNode(iNode);
    if (!player)
        return false;
    const S state = player->GetState();
    // Pre-listening counts as well as the on-air states, so a player that is merely loaded shows a
    // bar while its PFL is on.
    return player->GetPFL() || state == S::psPlaying || state == S::psFading || state == S::psEOF;
}

QString TPlaybackTreeView::GetRampText(TListTreeNode* iNode) {
    const TPlaylistNodeData* data = NodeData(iNode);
    if (!data || !data->Item || data->NodeType != TPlaylistNodeType::ntItem)
        return {};
    // The source stays null when positions are not to be shown or no player holds the item; the
    // countdown is then formatted from the item without a playing position.
    IAudioSourcePtr source;
    if (fOptions.Contains(O::plgoShowPosition))
        if (const IPlayerControlPtr player = PlayerOfNode(iNode)) {
            // The read lock covers just the fetching of the source and is released before the text
            // is formatted.
            TUpdateObject::TReadLocker lock(*player);
            source = player->GetSource();
        }
    return FormatRampCountdown(data->Item, source, fTimeFormatRamp, fOptions.Contains(O::plgoNearestRamp),
                               fOptions.Contains(O::plgoTruncateTime),
                               fOptions.Contains(O::plgoAlwaysShowRamp), fRampSeparator);
}

// Turns the playing position into a number of pixels across the title column, or -1 if there is
// nothing to measure. At position 30 with a display end of 120 and a column of 400 pixels the
// result is 0.25 * 400 = 100. PaintTitleCell calls this while holding the player's read lock, so
// the lock is nested there.
int TPlaybackTreeView::ProgressBarStep(TListTreeNode* iNode) {
    const TPlaylistNodeData* data = NodeData(iNode);
    const IPlayerControlPtr player = PlayerOfNode(iNode);
    if (!data || !player)
        return -1;
    TUpdateObject::TReadLocker lock(*player);
    const IAudioSourcePtr source = player->GetSource();
    if (!source || !source->IsCueable())
        return -1;
    // The lower bound of 1.0 keeps the division below from meeting a zero or negative end; the
    // clamp keeps a position beyond the end at the full width.
    const TTimeValue end = std::max(1.0, data->Item->GetEffectiveDisplayEnd());
    return int(std::clamp(source->GetPosition() / end, 0.0, 1.0) * columnWidth(cColumnTitle));
}

// Returns the row's full height and, for items, also stores BaseNodeHeight and IconSize, which the
// painting and UpdateNodeIcon rely on. What is added here has to match what PaintTitleCell stacks
// into the row.
int TPlaybackTreeView::MeasureNode(TListTreeNode* iNode) {
    TPlaylistNodeData* data = NodeData(iNode);
    if (!data)
        return 0;
    int height = 0;
    switch (data->NodeType) {
    case TPlaylistNodeType::ntUnderrun:
        height = 3 * GetFontHeight(iNode, F::plfcTitle);
        break;
    case TPlaylistNodeType::ntRegion:
        height = GetFontHeight(iNode, F::plfcTitle) + 8;
        break;
    case TPlaylistNodeType::ntItem: {
        const int title = GetFontHeight(iNode, F::plfcTitle);
        const int artist = GetFontHeight(iNode, F::plfcArtist);
        // The extended view puts title and artist on two lines, the compact one side by side. With
        // font heights of 24 and 18 that gives 24 + 18 + 10 = 52 or 24 + 8 = 32.
        data->BaseNodeHeight =
            fOptions.Contains(O::plgoExtended) ? title + artist + 10 : std::max(title, artist) + 8;
        // Without a fixed size the icon takes the base height rounded down to a multiple of 8, at
        // most 64. The division comes first for that reason: 52 / 8 * 8 is 48.
        data->IconSize = fFixedIconSize >= 1 ? fFixedIconSize : std::min(data->BaseNodeHeight / 8 * 8, 64);
        height = data->BaseNodeHeight;
        if (HasProgressBar(iNode))
            height += fProgressBarHeight + 4;
        if (data->CommentExpanded) {
            // The comment's height depends on where it wraps, so the width starts from the column
            // and loses what stands left of the text. A 400 pixel column at level 0 with an
            // indentation of 20, a 48 pixel icon and all three options on leaves 391 - 20 - 20 -
            // 56 = 295.
            int width = columnWidth(cColumnTitle) - 9;
            if (fOptions.Contains(O::plgoExpandContainers))
                width -= (NodeLevel(iNode) + 1) * indentation();
            if (fOptions.Contains(O::plgoCommentButtons))
                width -= indentation();
            if (fOptions.Contains(O::plgoIcons))
                width -= data->IconSize + 8;
            // The width is kept at 1 or more for very narrow columns, and the tall rectangle
            // leaves the text room to wrap downwards, so the bounds returned give the height it
            // needs.
            const QRect bounds = QFontMetrics(GetNodeFont(iNode, F::plfcComment).Font)
                                     .boundingRect(QRect(0, 0, std::max(width, 1), 100000), Qt::TextWordWrap,
                                                   GetCommentText(data->Item));
            height += bounds.height() + 4;
        }
        // Where underruns are not shown as rows of their own, the item carries a warning line
        // instead. PaintTitleCell moves its text down by the same font height plus 8.
        if (!fOptions.Contains(O::plgoUnderruns) && data->Metadata &&
            data->Metadata->GetCalculatedDuration(TCalculatedDurationType::cdtUnderrun) > 0)
            height += GetFontHeight(iNode, F::plfcWarning) + 8;
        break;
    }
    }
    return height + 2 * GetRowPadding(iNode);
}

// Painting must not be ended by an icon that cannot be loaded, so an exception becomes a null
// pointer, and the callers draw nothing in its place. The height is raised to at least 1.
IPngImagePtr TPlaybackTreeView::Icon(const QString& iName, int iHeight, bool iGrayed) {
    try {
        return PNGStore().GetPNG(iName, std::max(iHeight, 1), iGrayed, false, true);
    } catch (const std::exception&) {
        return nullptr;
    }
}

// Fills the node's icon from the item's inline data, from its icon file or, if it names no icon,
// from the album art. IconSize has to be set by MeasureNode beforehand, as the image is scaled to
// it.
void TPlaybackTreeView::UpdateNodeIcon(TListTreeNode* iNode) {
    TPlaylistNodeData* data = NodeData(iNode);
    if (!data || data->IconCacheValid)
        return;
    data->IconCachePNG.reset();
    // The cache is marked valid before anything is loaded, so a missing or broken picture is
    // remembered too and not tried again on each paint.
    data->IconCacheValid = true;
    QImage image;
    bool albumArt = false;
    {
        // The item's read lock is held for the name, the inline data and the loading, and ends
        // before the album art is handled.
        TUpdateObject::TReadLocker lock(*data->Item);
        const QString name = data->Item->GetIconFilename();
        if (name.isEmpty()) {
            albumArt = true;
        } else if (const IInlineDataPtr inlineData = data->Item->GetIconData();
                   inlineData && inlineData->HasData()) {
            // The file name's suffix serves as the format hint for the embedded bytes, so
            // "logo.png" has them read as PNG.
            image.loadFromData(inlineData->AsString(), QFileInfo(name).suffix().toLatin1());
        } else {
            QString file = name;
            // A relative name is taken from the instance's icon folder. If the instance is not a
            // TInstanceData the name is used unchanged.
            if (QFileInfo(file).isRelative())
                if (const auto instance = std::dynamic_pointer_cast<TInstanceData>(fInstance))
                    file = QDir(instance->GetIconFolder()).filePath(file);
            image.load(file);
        }
    }
    if (albumArt) {
        // Returning here leaves a valid but empty cache, on which PaintTitleCell falls back to the
        // icon of the item's type.
        if (!fOptions.Contains(O::plgoAlbumArt) || !data->AlbumArtFound || !data->AlbumArtData)
            return;
        // The thread's thumbnail serves every icon up to its height; a larger icon is decoded
        // from the picture itself.
        image = data->AlbumArtThumbnail;
        if (image.isNull() || image.height() < data->IconSize)
            image = DecodeAlbumArt(data->AlbumArtMimeType, data->AlbumArtData->AsString(), data->IconSize);
    }
    if (image.isNull() || image.height() <= 0)
        return;
    // Scaling goes by height and keeps the proportions, so a wide picture gives an icon wider than
    // IconSize. PaintTitleCell therefore uses the image's own width for the space it takes.
    if (image.height() != data->IconSize)
        image = image.scaledToHeight(std::max(data->IconSize, 1), Qt::SmoothTransformation);
    data->IconCachePNG = std::make_shared<TPngImageWrapper>(image);
}

// ---- painting

void TPlaybackTreeView::drawRow(QPainter* iPainter, const QStyleOptionViewItem& iOption,
                                const QModelIndex& iIndex) const {
    // Qt declares drawRow const, while GetRowColor fills the node's cache and may update its
    // state, hence the cast.
    auto& self = const_cast<TPlaybackTreeView&>(*this);
    ++fPaintedRows;
    TListTreeNode* node = fModel->NodeOf(iIndex);
    // The rectangle spans the whole viewport from x = 0, whatever the horizontal scrolling, so the
    // fill and the row line also cover the space beside the last column.
    const QRect row(0, iOption.rect.top(), viewport()->width(), iOption.rect.height());
    // The cells paint only their content, so the selection is laid here under the whole row.
    // Its colour follows the view's focus, as the selected texts' colour does, rather than the
    // window's activation that the style would go by. The option the base view hands in
    // carries no selection state of the row: the selection model tells.
    const bool focused = hasFocus();
    // fHideSelection hides the selection just while the view is without focus; a focused view
    // always shows it.
    const bool selected = selectionModel()->isSelected(iIndex) && (focused || !fHideSelection);
    const QColor fill =
        selected ? palette().color(focused ? QPalette::Active : QPalette::Inactive, QPalette::Highlight)
                 : ColorOfTColor(self.GetRowColor(node));
    // The fill has to come before the base view's drawing, which puts the cells' content on top of
    // it.
    iPainter->fillRect(row, fill);
    // The base view fills the tree column's indentation of a selected row with the highlight
    // itself: there it takes the row's colour too.
    QStyleOptionViewItem option = iOption;
    option.palette.setColor(QPalette::Highlight, fill);
    QTreeView::drawRow(iPainter, option, iIndex);
    if (!fGridLines && !fVertGridLines)
        return;
    iPainter->save();
    QPen pen(ColorOfTColor(fGridLineColor));
    pen.setStyle(fSolidGridLines ? Qt::SolidLine : Qt::DotLine);
    iPainter->setPen(pen);
    // The line lies on the row's last pixel line, inside the row, so the next row's fill does not
    // cover it.
    if (fGridLines)
        iPainter->drawLine(row.left(), row.bottom(), row.right(), row.bottom());
    if (fVertGridLines)
        for (int column = 0; column < fModel->columnCount(); ++column)
            if (!isColumnHidden(column)) {
                // This is the column's last pixel: a column at 100 with a width of 50 gets its
                // line at x = 149. columnViewportPosition already takes scrolling and moved
                // columns into account.
                const int x = columnViewportPosition(column) + columnWidth(column) - 1;
                iPainter->drawLine(x, row.top(), x, row.bottom());
            }
    iPainter->restore();
}

// The overlay is painted after the base view has finished, so it lies over the rows. It needs a
// painter of its own, since the base view's has ended by then.
void TPlaybackTreeView::paintEvent(QPaintEvent* iEvent) {
    QTreeView::paintEvent(iEvent);
    if (fOverlayString.isEmpty())
        return;
    QPainter painter(viewport());
    PaintOverlay(painter);
}

// Scrolling shifts the pixels already on the screen, the overlay's among them, while the overlay
// belongs at a fixed place. The full repaint removes the shifted copy; without an overlay the
// cheaper scrolling is enough.
void TPlaybackTreeView::scrollContentsBy(int iDX, int iDY) {
    QTreeView::scrollContentsBy(iDX, iDY);
    if (!fOverlayString.isEmpty())
        viewport()->update();
}

// The position is a text searched for compass letters: "NE" is the upper right corner, "S" the
// middle of the lower edge, and a text without such letters the centre. W goes before E and N
// before S if both occur, and the paddings count only on a side that is named.
void TPlaybackTreeView::PaintOverlay(QPainter& iPainter) {
    iPainter.setFont(fOverlayFont);
    const QFontMetrics metrics(fOverlayFont);
    const int width = metrics.horizontalAdvance(fOverlayString);
    const int height = metrics.height();
    const QRect area = viewport()->rect();
    // With a viewport of 800, a text of 200 and a padding of 10, x is 300 in the centre, 10 for W
    // and 590 for E.
    int x = (area.width() - width) / 2;
    if (fOverlayPosition.contains(QLatin1Char('W')))
        x = fOverlayPaddingX;
    else if (fOverlayPosition.contains(QLatin1Char('E')))
        x = area.width() - width - fOverlayPaddingX;
    int y = (area.height() - height) / 2;
    if (fOverlayPosition.contains(QLatin1Char('N')))
        y = fOverlayPaddingY;
    else if (fOverlayPosition.contains(QLatin1Char('S')))
        y = area.height() - height - fOverlayPaddingY;
    if (fOverlayBackgroundColorSet) {
        iPainter.fillRect(QRect(x, y, width, height), ColorOfTColor(fOverlayBackgroundColor));
        iPainter.setPen(fOverlayFontColor);
        iPainter.drawText(QRect(x, y, width, height), Qt::AlignLeft | Qt::AlignTop, fOverlayString);
        return;
    }
    // Here the pen draws the outline and the brush carries the text's colour, whereas the boxed
    // text above takes its colour from the pen.
    iPainter.setRenderHint(QPainter::Antialiasing);
    iPainter.setPen(QPen(ColorOfTColor(fOverlayOutlineColor), fOverlayOutlineWidth));
    iPainter.setBrush(fOverlayFontColor);
    DrawTextOutlined(iPainter, x, y, fOverlayString);
}

// Paints the content of one cell; drawRow has laid the background already. Row types and columns
// are told apart here, and the larger cells are handed on to their own methods. The one early
// return comes before the painter's state is saved, so save and restore stay paired.
void TPlaybackTreeView::PaintCell(QPainter& iPainter, const QRect& iRect, const QModelIndex& iIndex,
                                  bool iSelected) {
    TListTreeNode* node = fModel->NodeOf(iIndex);
    TPlaylistNodeData* data = NodeData(node);
    const int column = iIndex.column();
    if (!data || column < 0)
        return;
    if (std::size_t(column) < fPaintedCells.size())
        ++fPaintedCells[std::size_t(column)];
    const int padding = GetRowPadding(node);
    // The content keeps clear of the row's padding, but the clip is the full cell, so a text
    // taller than the inner area is not cut at the padding.
    const QRect rect = iRect.adjusted(0, padding, 0, -padding);
    iPainter.save();
    iPainter.setClipRect(iRect);
    iPainter.setBrush(Qt::NoBrush);
    QColor color;
    switch (data->NodeType) {
    case TPlaylistNodeType::ntUnderrun:
        PaintUnderrunCell(iPainter, rect, node, column);
        break;
    case TPlaylistNodeType::ntRegion:
        // A region row holds an index into the region list in ExtData; the check leaves the cell
        // empty if the list has no such entry.
        if (column == cColumnTitle && data->ExtData < fRegions->GetCount()) {
            iPainter.setFont(FontFor(node, F::plfcTitle, iSelected, color));
            iPainter.setPen(color);
            iPainter.drawText(rect.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                              fRegions->GetItem(data->ExtData));
        }
        break;
    case TPlaylistNodeType::ntItem: {
        UpdateNodeState(node);
        // A row can reach the painting without having been measured. Measuring it here provides
        // the base height and icon size used below.
        if (data->BaseNodeHeight <= 0)
            MeasureNode(node);
        // The base is the row's main band without the room for comment and bar, so times,
        // durations and attributes do not slide down to the middle of an expanded row.
        const QRect base(rect.left(), rect.top(), rect.width(), data->BaseNodeHeight);
        // Shared by the duration and ramp columns: right-aligned with 4 pixels of margin. The bold
        // flag is set on a copy of the font, so the cached one does not change.
        const auto drawRight = [&](TPlaylistFontCategory iCategory, const QString& iText, bool iBold) {
            if (iText.isEmpty())
                return;
            QFont font = FontFor(node, iCategory, iSelected, color);
            if (iBold)
                font.setBold(true);
            iPainter.setFont(font);
            iPainter.setPen(color);
            iPainter.drawText(base.adjusted(0, 0, -4, 0), Qt::AlignRight | Qt::AlignVCenter, iText);
        };
        switch (column) {
        case cColumnTime:
            PaintTimeCell(iPainter, base, node, iSelected);
            break;
        case cColumnTitle:
            PaintTitleCell(iPainter, rect, node, iSelected);
            break;
        case cColumnDuration:
            // The text is kept on the node as it was painted, as is the ramp's below, so the node
            // records what the screen shows.
            data->PaintedDuration = GetDurationText(node);
            drawRight(F::plfcDuration, data->PaintedDuration,
                      bool(std::dynamic_pointer_cast<IBreakPlaylistItem>(data->Item)));
            break;
        case cColumnRamp:
            data->PaintedRamp = GetRampText(node);
            drawRight(F::plfcRamp, data->PaintedRamp, false);
            break;
        case cColumnEnd:
            if (const QString end = data->Item->GetEndType(); !end.isEmpty()) {
                iPainter.setFont(FontFor(node, F::plfcEnding, iSelected, color));
                iPainter.setPen(color);
                iPainter.drawText(base, Qt::AlignCenter, end);
            }
            break;
        case cColumnLink:
            // Link signs are for top-level rows; the cell of an item inside a container stays
            // empty.
            if (node->Parent == fModel->Root()) {
                const int size = std::min(base.height(), columnWidth(cColumnLink));
                QString name = QStringLiteral("icon_notlinked");
                // An item's own link option goes before its place in a chain, so the end-of-chain
                // sign marks items that are in a chain without being linked themselves.
                if (data->Item->GetOptions().Contains(TPlaylistItemOption::pioLinked))
                    name = QStringLiteral("icon_linked");
                else if (data->Metadata->GetStatusFlags().Contains(TPlaylistItemStatusFlag::pisfInLinkChain))
                    name = QStringLiteral("icon_endofchain");
                if (const IPngImagePtr icon = Icon(name, size)) {
                    const QImage& image = icon->GetImage();
                    iPainter.drawImage(base.left() + (base.width() - image.width()) / 2,
                                       base.top() + (base.height() - image.height()) / 2, image);
                }
            }
            break;
        default:
            if (column >= cColumnAttributes) {
                // The column's header text is the key by which the attribute is looked up, so a
                // header changed for display would find no values.
                const QString name = fModel->headerData(column, Qt::Horizontal).toString();
                const QString value = data->Item->GetAttributes()->GetValue(name);
                if (!value.isEmpty()) {
                    iPainter.setFont(FontFor(node, F::plfcAttribute, iSelected, color));
                    iPainter.setPen(color);
                    iPainter.drawText(base.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, value);
                }
            }
            break;
        }
        break;
    }
    }
    iPainter.restore();
}

// Covers the time, title and duration columns and leaves the others blank. The fonts are asked for
// as unselected, so the texts keep their colour when the row is selected.
void TPlaybackTreeView::PaintUnderrunCell(QPainter& iPainter, const QRect& iRect, TListTreeNode* iNode,
                                          int iColumn) {
    TPlaylistNodeData* data = NodeData(iNode);
    QColor color;
    if (iColumn == cColumnTime) {
        TDateTime start = data->Metadata->GetStartTime(TStartTimeType::sttCalculated);
        const TTimeValue underrun =
            data->Metadata->GetCalculatedDuration(TCalculatedDurationType::cdtUnderrun);
        // With this flag the calculated start lies after the gap, so the gap is taken off to get
        // its beginning: a start of 10:05:00 with an underrun of 60 seconds shows 10:04:00.
        // TDateTime counts in days, hence the conversion.
        if (data->Metadata->GetStatusFlags().Contains(TPlaylistItemStatusFlag::pisfFixedStartWait))
            start -= SecondsToDays(underrun);
        const QString text = FormatDateTime(QStringLiteral("tt"), start);
        iPainter.setFont(FontFor(iNode, F::plfcBacktiming, false, color));
        iPainter.setPen(color);
        const QFontMetrics metrics(iPainter.font());
        // 80542 seconds are 22:22:22, a fixed sample time. Measuring it instead of the row's own
        // text gives the icon the same size on rows with the same font.
        const int iconSize =
            metrics.boundingRect(FormatDateTime(QStringLiteral("tt"), SecondsToDays(80542))).height();
        // Icon, gap and text are centred as one block. In a cell of 100 pixels, an icon of 12 and
        // a text of 60 make 76, so the block starts 12 pixels in. The text keeps its place even if
        // the icon is missing.
        const int width = iconSize + 4 + metrics.horizontalAdvance(text);
        const int left = iRect.left() + (iRect.width() - width) / 2;
        if (const IPngImagePtr icon = Icon(QStringLiteral("timing_warning"), iconSize))
            iPainter.drawImage(left, iRect.top() + (iRect.height() - icon->GetImage().height()) / 2,
                               icon->GetImage());
        iPainter.drawText(QRect(left + iconSize + 4, iRect.top(), width - iconSize - 4, iRect.height()),
                          Qt::AlignLeft | Qt::AlignVCenter, text);
    } else if (iColumn == cColumnTitle) {
        iPainter.setFont(FontFor(iNode, F::plfcTitle, false, color));
        iPainter.setPen(color);
        DrawTextCentered(iPainter, iRect, Translate("Underrun"));
    } else if (iColumn == cColumnDuration) {
        iPainter.setFont(FontFor(iNode, F::plfcDuration, false, color));
        iPainter.setPen(color);
        iPainter.drawText(iRect.adjusted(0, 0, -4, 0), Qt::AlignRight | Qt::AlignVCenter,
                          GetDurationText(iNode));
    }
}

// Paints the player's name and the start time, with the player's coloured box behind them if
// player colours are on. The box comes first as it would cover the texts.
void TPlaybackTreeView::PaintTimeCell(QPainter& iPainter, QRect iRect, TListTreeNode* iNode, bool iSelected) {
    TPlaylistNodeData* data = NodeData(iNode);
    const bool playerColors = fOptions.Contains(O::plgoPlayerColors);
    QColor color;
    // With player colours on, the name ignores the selected colour, since it may stand on the
    // player's box and not on the highlight.
    iPainter.setFont(FontFor(iNode, F::plfcPlayerName, iSelected && !playerColors, color));
    QRect text = iRect.adjusted(2, 2, -2, -2);
    const QString playerText = GetPlayerText(iNode);
    const IPlayerControlPtr player = PlayerOfNode(iNode);
    if (player && playerColors) {
        TColor playerColor = 0;
        S state = S::psEmpty;
        {
            // Colour and state are copied together under the lock, so they belong to the same
            // moment, and the drawing runs after its release.
            TUpdateObject::TReadLocker lock(*player);
            playerColor = player->GetColor();
            state = player->GetState();
        }
        iPainter.save();
        iPainter.setRenderHint(QPainter::Antialiasing);
        // In these four states the box is filled with the player's colour. In the others it has
        // the row's colour with a border in the player's, and the name takes the player's colour
        // too.
        const bool filled =
            state == S::psLoaded || state == S::psPlaying || state == S::psFading || state == S::psPaused;
        iPainter.setPen(ColorOfTColor(filled ? fPlayerBorderColor : playerColor));
        iPainter.setBrush(ColorOfTColor(filled ? playerColor : GetRowColor(iNode)));
        // The inset of half a pixel puts the one pixel border on pixel centres, so antialiasing
        // does not blur its straight edges.
        iPainter.drawRoundedRect(QRectF(iRect).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
        iPainter.restore();
        if (!filled)
            color = ColorOfTColor(playerColor);
    }
    iPainter.setPen(color);
    const QString startText = GetStartTimeText(iNode);
    // Without a start time the player's text has the whole cell and is centred in it.
    if (startText.isEmpty()) {
        iPainter.drawText(text, Qt::AlignCenter, playerText);
        return;
    }
    // Both texts fit in the extended view alone: the name takes the first line and the top moves
    // down for the time. In the compact view a start time is shown in place of the name.
    if (fOptions.Contains(O::plgoExtended) && !playerText.isEmpty()) {
        const int height = QFontMetrics(iPainter.font()).height();
        iPainter.drawText(QRect(text.left(), text.top() + 2, text.width(), height),
                          Qt::AlignHCenter | Qt::AlignTop, playerText);
        text.setTop(text.top() + height);
    }
    iPainter.setFont(FontFor(iNode, F::plfcBacktiming, iSelected && !(player && playerColors), color));
    iPainter.setPen(color);
    const QFontMetrics metrics(iPainter.font());
    // The block is measured with the current time in the clock's format and not with the row's own
    // start text, so the icons of different rows line up even where their texts differ in length.
    const QString now = FormatDateTime(fClockFormat, fInstance->FakeNow());
    const int iconSize = metrics.height();
    const int blockWidth = iconSize + 4 + metrics.horizontalAdvance(now);
    const int left = text.left() + (text.width() - blockWidth) / 2;
    if (iNode->Parent == fModel->Root()) {
        const bool overflow =
            data->Metadata->GetStatusFlags().Contains(TPlaylistItemStatusFlag::pisfOverflow);
        // The icon's name is built from the enum's key in lower case, so a new timing value needs
        // an icon file named after it.
        const QString name =
            QStringLiteral("timing_") + TEnum<TTiming>::ToKey(data->Item->GetTiming()).toLower();
        // The icon is drawn greyed when the item carries the overflow flag. Nested rows get no
        // icon, but the text below still leaves its space free.
        if (const IPngImagePtr icon = Icon(name, iconSize, overflow))
            iPainter.drawImage(left, text.top() + (text.height() - icon->GetImage().height()) / 2,
                               icon->GetImage());
    }
    iPainter.drawText(QRect(left + iconSize + 4, text.top(), blockWidth - iconSize - 4, text.height()),
                      Qt::AlignCenter, startText);
}

// Works from left to right, then downwards: button and icon each move the left edge of rect, then
// warning, title, artist and comment each move the top of text. The bar is placed from the bottom
// edge. A new element has to move these edges too, and MeasureNode has to count its height.
void TPlaybackTreeView::PaintTitleCell(QPainter& iPainter, const QRect& iRect, TListTreeNode* iNode,
                                       bool iSelected) {
    TPlaylistNodeData* data = NodeData(iNode);
    QRect rect = iRect;
    QColor color;
    const QRect base(rect.left(), rect.top(), rect.width(), data->BaseNodeHeight);
    if (fOptions.Contains(O::plgoCommentButtons)) {
        if (data->HasCommentButton) {
            // The comment's expand button, where the tree draws its check buttons.
            const QRect button(rect.left() + 4, base.top() + (base.height() - 11) / 2, 11, 11);
            iPainter.setPen(palette().color(QPalette::Mid));
            iPainter.setBrush(palette().color(QPalette::Base));
            iPainter.drawRect(button);
            iPainter.setPen(palette().color(QPalette::Text));
            const QPoint centre = button.center();
            iPainter.drawLine(centre.x() - 3, centre.y(), centre.x() + 3, centre.y());
            // The horizontal stroke alone is a minus for an open comment; the vertical one makes
            // it a plus for a closed one.
            if (!data->CommentExpanded)
                iPainter.drawLine(centre.x(), centre.y() - 3, centre.x(), centre.y() + 3);
            iPainter.setBrush(Qt::NoBrush);
        }
        // The space is taken even on rows without a button, so icons and titles of one level stay
        // aligned.
        rect.setLeft(rect.left() + 20);
    }
    if (fOptions.Contains(O::plgoIcons)) {
        UpdateNodeIcon(iNode);
        const TPlaylistItemStatusFlags flags = data->Metadata->GetStatusFlags();
        using SF = TPlaylistItemStatusFlag;
        const bool history = data->Metadata->GetState() == TPlaylistItemState::pisHistory;
        IPngImagePtr icon;
        // The first match wins: played items show the history icon even after an error, an error
        // hides the item's own picture, and the icon of the item's type is the last resort.
        if (history)
            icon = Icon(QStringLiteral("icon_history"), data->IconSize);
        else if (flags.Contains(SF::pisfError))
            icon = Icon(QStringLiteral("icon_error"), data->IconSize);
        else if (data->IconCachePNG)
            icon = data->IconCachePNG;
        else
            icon =
                Icon(QStringLiteral("itemtype_") + TEnum<TPlaylistItemType>::ToKey(data->Item->GetItemType()),
                     data->IconSize);
        if (icon) {
            const QImage& image = icon->GetImage();
            // The rectangle is kept on the node because it records where the icon was last drawn,
            // and the badge below is placed by it.
            data->IconRect = QRect(rect.left() + 2, base.top() + (base.height() - image.height()) / 2,
                                   image.width(), image.height());
            iPainter.drawImage(data->IconRect.topLeft(), image);
            QString badge;
            // A played item's icon no longer tells of an error, so the badge does. For the others
            // the badge reports prebuffering: an error goes before a running one, and a finished
            // one is told by its source, with or without a warning.
            if (history) {
                if (flags.Contains(SF::pisfError))
                    badge = QStringLiteral("icon_error");
            } else if (flags.Contains(SF::pisfPrebufferError)) {
                badge = QStringLiteral("prebuffer_error");
            } else if (flags.Contains(SF::pisfPrebuffering)) {
                badge = QStringLiteral("prebuffer_running");
            } else if (const ISourceControlPtr control = PrebufferedControl(*data)) {
                const IAudioSourcePtr source = control->GetSource();
                badge = source && source->GetOptions().Contains(TAudioSourceOption::asoWarning)
                            ? QStringLiteral("prebuffer_warning")
                            : QStringLiteral("prebuffer_ok");
            }
            if (!badge.isEmpty()) {
                // The badge is a third of the icon's shorter side, 16 pixels on a 48 by 48 icon.
                // QRect's right and bottom are the last pixels inside, so the added 1 puts the
                // badge flush into the lower right corner.
                const int size = std::min(image.width(), image.height()) / 3;
                if (const IPngImagePtr mark = Icon(badge, size))
                    iPainter.drawImage(data->IconRect.right() + 1 - mark->GetImage().width(),
                                       data->IconRect.bottom() + 1 - mark->GetImage().height(),
                                       mark->GetImage());
            }
            // The text moves right by the image's actual width and only if an icon was drawn;
            // otherwise it starts at the left.
            rect.setLeft(rect.left() + image.width() + 8);
        }
    }
    QRect text = rect.adjusted(2, 2, -2, 0);
    const TTimeValue underrun =
        data->Metadata ? data->Metadata->GetCalculatedDuration(TCalculatedDurationType::cdtUnderrun) : 0;
    // The same condition as in MeasureNode, which reserved the line. Underrun rows would show the
    // gap already, so the warning is left out when they are on.
    if (underrun > 0 && !fOptions.Contains(O::plgoUnderruns)) {
        iPainter.setFont(FontFor(iNode, F::plfcWarning, iSelected, color));
        iPainter.setPen(color);
        const int height = QFontMetrics(iPainter.font()).height();
        if (const IPngImagePtr icon = Icon(QStringLiteral("timing_warning"), height))
            iPainter.drawImage(text.topLeft(), icon->GetImage());
        iPainter.drawText(
            QRect(text.left() + height + 4, text.top(), text.width() - height - 4, height),
            Qt::AlignLeft | Qt::AlignVCenter,
            Translate("Underrun: %s")
                .replace(QStringLiteral("%s"), FormatTimeValue(QStringLiteral("hh:n!n:ss"), true, underrun)));
        text.setTop(text.top() + height + 8);
    }
    QString first = data->Item->GetTitle();
    QString second = data->Item->GetArtist();
    F firstCategory = F::plfcTitle;
    F secondCategory = F::plfcArtist;
    // The categories are swapped along with the texts, so title and artist each keep their own
    // font and colour in the other's place.
    if (fOptions.Contains(O::plgoSwapArtistTitle)) {
        std::swap(first, second);
        std::swap(firstCategory, secondCategory);
    }
    QColor secondColor;
    const QFont firstFont = FontFor(iNode, firstCategory, iSelected, color);
    const QFont secondFont = FontFor(iNode, secondCategory, iSelected, secondColor);
    // A text too long for its area is cut with an ellipsis at the right, so it cannot run into the
    // artist's part or the next column.
    const auto drawLine = [&](const QFont& iFont, const QColor& iColor, const QRect& iArea,
                              const QString& iText) {
        iPainter.setFont(iFont);
        iPainter.setPen(iColor);
        const QFontMetrics metrics(iFont);
        iPainter.drawText(iArea, Qt::AlignLeft | Qt::AlignTop,
                          metrics.elidedText(iText, Qt::ElideRight, iArea.width()));
    };
    if (fOptions.Contains(O::plgoExtended)) {
        const int firstLine = QFontMetrics(firstFont).height();
        const int secondLine = QFontMetrics(secondFont).height();
        drawLine(firstFont, color, QRect(text.left(), text.top(), text.width(), firstLine), first);
        drawLine(secondFont, secondColor,
                 QRect(text.left(), text.top() + firstLine, text.width(), secondLine), second);
        text.setTop(text.top() + firstLine + secondLine);
    } else {
        const int line = std::max(QFontMetrics(firstFont).height(), QFontMetrics(secondFont).height());
        const QRect area(text.left(), base.top() + (base.height() - line) / 2, text.width(), line);
        if (!second.isEmpty()) {
            // The percentage is the title's share of the width. With 60 percent, a left edge of 50
            // and a width of 300 the split is at 180 + 50 = 230; the title gets 178 pixels from
            // 50, the artist 117 from 232, with a gap between them.
            const int split = int(std::lround(fTitlePercentage / 100.0 * area.width() + area.left()));
            drawLine(firstFont, color, QRect(area.left(), area.top(), split - 2 - area.left(), line), first);
            drawLine(secondFont, secondColor, QRect(split + 2, area.top(), area.right() - split - 2, line),
                     second);
        } else {
            // Without a second text the first one has the whole width and is not cut at the split.
            drawLine(firstFont, color, area, first);
        }
        // The compact line is centred in the base band, so what follows starts right below that
        // band and not below the line itself.
        text.setTop(base.bottom() + 1);
    }
    if (data->CommentExpanded) {
        iPainter.setFont(FontFor(iNode, F::plfcComment, iSelected, color));
        iPainter.setPen(color);
        // The comment may use all the height down to the row's bottom edge; MeasureNode made the
        // row tall enough from the same font and text.
        iPainter.drawText(
            QRect(text.left(), text.top(), iRect.right() - 3 - text.left(), iRect.bottom() - text.top()),
            Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, GetCommentText(data->Item));
    }
    if (HasProgressBar(iNode)) {
        const IPlayerControlPtr player = PlayerOfNode(iNode);
        // The bar is placed from the bottom edge, so it stays there whatever the comment's height.
        // With a height of 10 and a bottom of 59 it starts at 50 and is 7 high, which leaves 3
        // pixels below it.
        const QRect bar(iRect.left() + 3, iRect.bottom() + 1 - fProgressBarHeight, iRect.width() - 6,
                        fProgressBarHeight - 3);
        TUpdateObject::TReadLocker lock(*player);
        const S state = player->GetState();
        IAudioSourcePtr source;
        // In the on-air states the bar follows the playing source. Otherwise it is shown for
        // pre-listening, so that source is asked for.
        if (state == S::psPlaying || state == S::psFading || state == S::psEOF) {
            source = player->GetSource();
        } else {
            try {
                source = player->GetPFLSource();
            } catch (const std::exception&) {
                // A pre-listen source that cannot be made leaves the bar idle.
            }
        }
        // The step is noted together with the drawing, so the node tells how far the bar on the
        // screen reaches, or -1 if there was no position.
        data->PaintedBarStep = ProgressBarStep(iNode);
        DrawProgressBar(player->GetItem(), fInstance, source, iPainter, bar, fProgressBarColors,
                        fProgressBarOptions, player->GetHookMode(), false);
    }
}
