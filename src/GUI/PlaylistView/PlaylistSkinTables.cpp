/*
 * Turns the keys and values of a skin into rules and finds the value that applies to a row.
 * AddRule picks the table from the end of the key and has ParseSkinMask read the text before it
 * into a mask. Lookup later tests each mask against the row with SkinMaskMatches. Rules keep the
 * order in which they were added, and that order decides between several that match.
 */
#include "GUI/PlaylistView/PlaylistSkinTables.h"

#include "Classes/Interfaces/Playlist/CommandPlaylistItemInterface.h"
#include "Classes/Interfaces/Playlist/ContainerPlaylistItemInterface.h"
#include "Classes/Interfaces/Playlist/FilePlaylistItemInterface.h"
#include "Classes/Interfaces/Playlist/StreamPlaylistItemInterface.h"
#include "Classes/Routines/TextRoutines.h"

#include <QRegularExpression>

// The order of the tests decides for an item that has several of these interfaces. A null item
// fails every cast and ends as picOther.
TPlaylistItemCategory GetItemCategory(const std::shared_ptr<IPlaylistItem>& iItem) {
    using C = TPlaylistItemCategory;
    if (std::dynamic_pointer_cast<IFilePlaylistItem>(iItem))
        return C::picFile;
    if (std::dynamic_pointer_cast<IStreamPlaylistItem>(iItem))
        return C::picStream;
    if (std::dynamic_pointer_cast<IBreakPlaylistItem>(iItem))
        return C::picBreak;
    if (std::dynamic_pointer_cast<ICommandPlaylistItem>(iItem))
        return C::picCommand;
    if (std::dynamic_pointer_cast<IContainerLikePlaylistItem>(iItem))
        return C::picContainer;
    if (std::dynamic_pointer_cast<IDummyPlaylistItem>(iItem))
        return C::picDummy;
    return C::picOther;
}

namespace {

// The first value of T whose key begins iText at ioPosition; moves past it.
template <KeyedEnum T>
bool ConsumeKey(const QString& iText, qsizetype& ioPosition, T& oValue) {
    // The scan relies on the values of T running from 0 without gaps. If one key begins another,
    // the one declared first wins, so the order of the enumeration matters. Without a match,
    // ioPosition and oValue stay as they were.
    const QStringView rest = QStringView(iText).mid(ioPosition);
    for (int i = 0; i < EnumCount<T>(); ++i) {
        const QString key = TEnum<T>::ToKey(T(i));
        // An empty key would match any text and use up none of it, hiding the values after it.
        if (!key.isEmpty() && rest.startsWith(key)) {
            oValue = T(i);
            ioPosition += key.size();
            return true;
        }
    }
    return false;
}

// Spaces around the number are allowed, but nothing else: " 12 " gives 12, while "12px" and empty
// text fail and leave oValue alone.
bool ParseWholeNumber(const QString& iText, int& oValue) {
    bool ok = false;
    const int value = iText.trimmed().toInt(&ok);
    if (ok)
        oValue = value;
    return ok;
}

} // namespace

// Each part that is found moves position on and adds its criterion; a part that is missing changes
// nothing. "Playing" is taken whole as a player state, so position ends at 7, the length of the
// text, and the mask holds that one criterion. Empty text succeeds with an empty mask. oMask is
// written only on success.
bool ParseSkinMask(const QString& iText, bool iFontCategories, TSkinMask& oMask) {
    TSkinMask mask;
    qsizetype position = 0;
    static const QString cAlternate = QStringLiteral("Alternate");
    // A key can only ask for alternate rows; without the word the rule covers both kinds.
    if (QStringView(iText).startsWith(cAlternate)) {
        mask.Mask.Include(TSkinCriteria::scAlternate);
        mask.Alternate = true;
        position += cAlternate.size();
    }
    if (ConsumeKey(iText, position, mask.PlayerState))
        mask.Mask.Include(TSkinCriteria::scPlayerState);
    if (ConsumeKey(iText, position, mask.ItemType))
        mask.Mask.Include(TSkinCriteria::scItemType);
    if (ConsumeKey(iText, position, mask.ItemCategory))
        mask.Mask.Include(TSkinCriteria::scItemCategory);
    if (iFontCategories && ConsumeKey(iText, position, mask.FontCategory))
        mask.Mask.Include(TSkinCriteria::scFontCategory);
    qsizetype digits = position;
    // isDigit also accepts digits of other scripts, so the bound of 128 keeps the level to ASCII
    // digits.
    while (digits < iText.size() && iText.at(digits).isDigit() && iText.at(digits).unicode() < 128)
        ++digits;
    if (digits > position) {
        bool ok = false;
        mask.Level = iText.mid(position, digits - position).toInt(&ok);
        // A row of digits too large for an int refuses the whole mask.
        if (!ok)
            return false;
        mask.Mask.Include(TSkinCriteria::scLevel);
        position = digits;
    }
    // Text left over means a misspelt part, a wrong order, or a font category where none is
    // allowed.
    if (position != iText.size())
        return false;
    oMask = mask;
    return true;
}

// A criterion outside the mask passes, and those inside must all agree. An empty mask therefore
// matches every row.
bool SkinMaskMatches(const TSkinMask& iMask, const TSkinRow& iRow, TPlaylistFontCategory iCategory) {
    using S = TSkinCriteria;
    const TSkinCriteriaSet mask = iMask.Mask;
    return (!mask.Contains(S::scAlternate) || iRow.Alternate == iMask.Alternate) &&
           (!mask.Contains(S::scPlayerState) || iRow.State == iMask.PlayerState) &&
           (!mask.Contains(S::scItemType) || iRow.ItemType == iMask.ItemType) &&
           (!mask.Contains(S::scItemCategory) || iRow.ItemCategory == iMask.ItemCategory) &&
           (!mask.Contains(S::scFontCategory) || iCategory == iMask.FontCategory) &&
           (!mask.Contains(S::scLevel) || iRow.Level == iMask.Level);
}

bool TPlaylistSkinTables::AddRule(const QString& iKey, const QString& iValue) {
    enum class TTable { RowColor, RowPadding, FontColor, FontSize, FontName, FontStyle };
    // Static, so the expressions are built once and not for every key. A key can match just one of
    // them, as each fixes a different ending before the optional digits.
    static const struct {
        TTable Table;
        QRegularExpression Pattern;
    } cRules[] = {
        {TTable::RowColor, QRegularExpression(QStringLiteral("^(\\S*)RowColor(\\d*)$"))},
        {TTable::RowPadding, QRegularExpression(QStringLiteral("^(\\S*)RowPadding(\\d*)$"))},
        {TTable::FontColor, QRegularExpression(QStringLiteral("^(\\S*)FontColor(\\d*)$"))},
        {TTable::FontSize, QRegularExpression(QStringLiteral("^(\\S*)FontSize(\\d*)$"))},
        {TTable::FontName, QRegularExpression(QStringLiteral("^(\\S*)FontName(\\d*)$"))},
        {TTable::FontStyle, QRegularExpression(QStringLiteral("^(\\S*)FontStyle(\\d*)$"))},
    };
    for (const auto& rule : cRules) {
        const QRegularExpressionMatch match = rule.Pattern.match(iKey);
        if (!match.hasMatch())
            continue;
        // Row colors and paddings belong to the whole row, so their keys may not name a font
        // category.
        const bool fontTable = rule.Table != TTable::RowColor && rule.Table != TTable::RowPadding;
        TSkinMask mask;
        if (!ParseSkinMask(match.captured(1), fontTable, mask))
            return false;
        // "MusicRowPadding2" splits into "Music" and "2", giving a rule for that item type at
        // level 2. A number here replaces a level already read from the first part.
        if (!match.captured(2).isEmpty()) {
            mask.Level = match.captured(2).toInt();
            mask.Mask.Include(TSkinCriteria::scLevel);
        }
        int number = 0;
        switch (rule.Table) {
        case TTable::RowColor:
            RowColors.push_back({mask, int(HTMLColorToColor(iValue, 0))});
            break;
        case TTable::FontColor:
            FontColors.push_back({mask, int(HTMLColorToColor(iValue, 0))});
            break;
        case TTable::RowPadding:
            // Unlike a size or style, a padding that is no whole number still adds its rule, with
            // the value 0, which then overrides the default for matching rows.
            RowPaddings.push_back({mask, ParseWholeNumber(iValue, number) ? number : 0});
            break;
        case TTable::FontSize:
            // A typing error in the skin costs this one rule, not the playlist window.
            if (!ParseWholeNumber(iValue, number))
                return false;
            FontSizes.push_back({mask, number});
            break;
        case TTable::FontStyle:
            if (!ParseWholeNumber(iValue, number))
                return false;
            FontStyles.push_back({mask, number});
            break;
        case TTable::FontName:
            FontNames.push_back({mask, iValue});
            break;
        }
        return true;
    }
    return false;
}

// AddRule only appends, so without this the rules of an earlier skin would still apply wherever
// the new one has no match.
void TPlaylistSkinTables::Clear() {
    RowColors.clear();
    RowPaddings.clear();
    FontColors.clear();
    FontSizes.clear();
    FontStyles.clear();
    FontNames.clear();
}

// Runs through the whole table because a later match replaces an earlier one, however specific
// that was. If "PlayingRowColor" is followed by a plain "RowColor", the second matches playing
// rows too and wins, so general rules belong first.
int TPlaylistSkinTables::Lookup(const std::vector<TIntTableEntry>& iTable, const TSkinRow& iRow,
                                TPlaylistFontCategory iCategory, int iDefault) {
    int result = iDefault;
    for (const TIntTableEntry& entry : iTable)
        if (SkinMaskMatches(entry.Mask, iRow, iCategory))
            result = entry.Value;
    return result;
}

QString TPlaylistSkinTables::Lookup(const std::vector<TStringTableEntry>& iTable, const TSkinRow& iRow,
                                    TPlaylistFontCategory iCategory, const QString& iDefault) {
    QString result = iDefault;
    for (const TStringTableEntry& entry : iTable)
        if (SkinMaskMatches(entry.Mask, iRow, iCategory))
            result = entry.Value;
    return result;
}
