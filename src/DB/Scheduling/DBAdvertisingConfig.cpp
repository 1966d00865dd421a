/*
 * Holds a station's advertising blocks and import sources and turns them into JSON text and back.
 * The constructor parses the text and hands it to Load; Save and ToJSON go the other way with the
 * same member names, so a name changed on one side must change on the other. Blocks are numbered
 * from 1 in a vector whose element 0 is a filler, while the import sources sit in a fixed array
 * from element 0; the accessors hide that difference and check the range.
 */
#include "DB/Scheduling/DBAdvertisingConfig.h"

#include "DB/Scheduling/AdvertisingStorageReading.h"

#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/NumberTexts.h"
#include "Classes/Routines/TextRoutines.h"
#include "Classes/Routines/Translation.h"
#include "Classes/Storage/PersistentJSON.h"

namespace S = AdvertisingStorage;

namespace {

template <KeyedEnum T>
T EnumMember(const IPersistentObjectPtr& iObject, const QString& iName, T iDefault) {
    T value = iDefault;
    // An unknown key gives the default, whatever FromKey left in value. A member that is not text
    // raises in String before that.
    return TEnum<T>::FromKey(S::String(iObject, iName), value) ? value : iDefault;
}

// Any colour text that does not read gives none.
TColor ColorMember(const IPersistentObjectPtr& iObject, const QString& iName) {
    const IPersistentStoragePtr value = iObject->FindValue(iName);
    // A wrong type is tolerated here, so a bad colour alone does not make the whole load fail.
    if (!value || value->GetType() != TPersistentType::ptString)
        return ColorNone;
    return HTMLColorToColor(value->AsString()->GetValue(), ColorNone);
}

// Raises for an array entry or document root that is no object; in the constructor this leads to
// the default blocks.
IPersistentObjectPtr AsObject(const IPersistentStoragePtr& iValue) {
    if (iValue->GetType() != TPersistentType::ptObject)
        throw EConvertError(QStringLiteral("Invalid advertising configuration"));
    return iValue->AsObject();
}

} // namespace

TDBAdvertisingConfig::TDBAdvertisingConfig(const QString& iJSON) {
    if (iJSON.isEmpty()) {
        LoadDefaults();
        return;
    }
    try {
        // One bad value is enough to drop all blocks: a text as the "Source" of block 3 raises in
        // Load, and the station gets the four default blocks.
        Load(AsObject(ParsePersistentJSON(iJSON)));
    } catch (const Exception&) {
        LoadDefaults();
    }
}

// Only new blocks get this artist. Load starts from a plain TAdBlockInfo, so a stored block
// without an artist keeps an empty one.
TAdBlockInfo TDBAdvertisingConfig::NewBlock() {
    TAdBlockInfo block;
    block.ContainerArtist = Translate("Advertising");
    return block;
}

void TDBAdvertisingConfig::LoadDefaults() {
    // Drops the existing blocks first; setting 4 directly would keep the old contents of blocks 1
    // to 4.
    SetBlockCount(0);
    SetBlockCount(4);
}

void TDBAdvertisingConfig::SetBlockCount(int iCount) {
    // A count of -1 would remove even the filler element that GetBlockCount subtracts.
    if (iCount < 0)
        throw ERangeError();
    // One element more than blocks: a count of 4 gives 5 elements, used from 1 to 4. Shrinking
    // cuts the highest numbers. References obtained from Block may dangle after this.
    fBlocks.resize(std::size_t(iCount) + 1, NewBlock());
}

TAdBlockInfo& TDBAdvertisingConfig::Block(int iBlock) {
    // Block 0 is refused although the vector has an element 0.
    if (iBlock < 1 || iBlock > GetBlockCount())
        throw ERangeError();
    return fBlocks[std::size_t(iBlock)];
}

const TAdBlockInfo& TDBAdvertisingConfig::Block(int iBlock) const {
    // The other overload only checks and indexes, so casting const away changes nothing; it must
    // not start to modify the object.
    return const_cast<TDBAdvertisingConfig*>(this)->Block(iBlock);
}

TAdBlockImportSource& TDBAdvertisingConfig::ImportSource(int iSource) {
    if (iSource < 1 || iSource > cImportSourceCount)
        throw ERangeError();
    // No filler element here: source 1 is element 0.
    return fImportSources[std::size_t(iSource) - 1];
}

const TAdBlockImportSource& TDBAdvertisingConfig::ImportSource(int iSource) const {
    return const_cast<TDBAdvertisingConfig*>(this)->ImportSource(iSource);
}

QString TDBAdvertisingConfig::GetBlockName(int iBlock, bool iWithPrefix) const {
    // Does not raise for an unknown number, unlike Block. An unnamed block 3 gives "Block 3", or
    // "3: Block 3" with the prefix.
    QString name = Translate("Block %1").arg(iBlock);
    if (iBlock >= 1 && iBlock <= GetBlockCount() && !fBlocks[std::size_t(iBlock)].Name.isEmpty())
        name = fBlocks[std::size_t(iBlock)].Name;
    // The name is inserted last, so a "%1" inside it stays as it is.
    return iWithPrefix ? QStringLiteral("%1: %2").arg(iBlock).arg(name) : name;
}

IPersistentObjectPtr TDBAdvertisingConfig::Save() const {
    auto result = std::make_shared<TPersistentObject>();
    const IPersistentArrayPtr blocks = result->CreateArray(QStringLiteral("Blocks"));
    // Skips the filler, so block 1 becomes array entry 0; Load adds the 1 back.
    for (int b = 1; b <= GetBlockCount(); ++b) {
        const TAdBlockInfo& block = fBlocks[std::size_t(b)];
        blocks->AddObject()
            ->SetString(QStringLiteral("Name"), block.Name)
            ->SetNumber(QStringLiteral("Source"), block.Source)
            ->SetString(QStringLiteral("Opener"), block.Opener)
            ->SetString(QStringLiteral("Closer"), block.Closer)
            ->SetBoolean(QStringLiteral("AlwaysContainer"), block.AlwaysContainer)
            ->SetString(QStringLiteral("ContainerArtist"), block.ContainerArtist)
            ->SetString(QStringLiteral("ContainerTitle"), block.ContainerTitle)
            ->SetString(QStringLiteral("ContainerItemType"),
                        TEnum<TPlaylistItemType>::ToKey(block.ContainerItemType))
            ->SetString(QStringLiteral("ContainerColor"), ColorToHTMLColor(block.ContainerColor))
            ->SetNumber(QStringLiteral("AliasNumber"), block.AliasNumber);
    }
    const IPersistentArrayPtr sources = result->CreateArray(QStringLiteral("ImportSources"));
    // Writes all four sources, used or not, because their position in the array is their number.
    for (const TAdBlockImportSource& source : fImportSources)
        sources->AddObject()
            ->SetString(QStringLiteral("ImportStyle"), TEnum<TPlaylistImportStyle>::ToKey(source.ImportStyle))
            ->SetBoolean(QStringLiteral("Regionalized"), source.Regionalized)
            ->SetString(QStringLiteral("HourSplitMode"),
                        TEnum<TPlaylistSplitMode>::ToKey(source.HourSplitMode))
            ->SetString(QStringLiteral("HourSplitParameter"), source.HourSplitParameter)
            ->SetString(QStringLiteral("BlockSplitMode"),
                        TEnum<TPlaylistSplitMode>::ToKey(source.BlockSplitMode))
            ->SetString(QStringLiteral("BlockSplitParameter"), source.BlockSplitParameter)
            ->SetString(QStringLiteral("FileFormat"), source.FileFormat)
            ->SetString(QStringLiteral("SourceFolder"), source.SourceFolder)
            ->SetString(QStringLiteral("FilenameFormat"), source.FilenameFormat);
    return result;
}

void TDBAdvertisingConfig::Load(const IPersistentObjectPtr& iSource) {
    // Leaves only the filler, so a document without "Blocks" ends up with no blocks rather than
    // the defaults.
    fBlocks.assign(1, TAdBlockInfo());
    if (const IPersistentArrayPtr blocks = S::Array(iSource, QStringLiteral("Blocks"))) {
        fBlocks.resize(std::size_t(blocks->GetCount()) + 1);
        for (int i = 0; i < blocks->GetCount(); ++i) {
            const IPersistentObjectPtr object = AsObject(blocks->GetItem(i));
            TAdBlockInfo& block = fBlocks[std::size_t(i) + 1];
            block.Name = S::String(object, QStringLiteral("Name"));
            block.Source = S::Int32(object, QStringLiteral("Source"), 0);
            block.Opener = S::String(object, QStringLiteral("Opener"));
            block.Closer = S::String(object, QStringLiteral("Closer"));
            // A document without this member counts as true, the same default as in TAdBlockInfo.
            block.AlwaysContainer = S::Boolean(object, QStringLiteral("AlwaysContainer"), true);
            block.ContainerArtist = S::String(object, QStringLiteral("ContainerArtist"));
            block.ContainerTitle = S::String(object, QStringLiteral("ContainerTitle"));
            block.ContainerItemType =
                EnumMember(object, QStringLiteral("ContainerItemType"), TPlaylistItemType::pitAdvertising);
            block.ContainerColor = ColorMember(object, QStringLiteral("ContainerColor"));
            block.AliasNumber = S::Int32(object, QStringLiteral("AliasNumber"), 0);
        }
    }
    const IPersistentArrayPtr sources = S::Array(iSource, QStringLiteral("ImportSources"));
    // Without the array the import sources keep their present values.
    if (!sources)
        return;
    // Reads what both sides have: of six entries the last two are ignored, and with two entries
    // sources 3 and 4 stay unchanged.
    for (int i = 0; i < cImportSourceCount && i < sources->GetCount(); ++i) {
        const IPersistentObjectPtr object = AsObject(sources->GetItem(i));
        TAdBlockImportSource& source = fImportSources[std::size_t(i)];
        source.ImportStyle = EnumMember(object, QStringLiteral("ImportStyle"), TPlaylistImportStyle::isDay);
        source.Regionalized = S::Boolean(object, QStringLiteral("Regionalized"), false);
        source.HourSplitMode =
            EnumMember(object, QStringLiteral("HourSplitMode"), TPlaylistSplitMode::smAutomatic);
        source.HourSplitParameter = S::String(object, QStringLiteral("HourSplitParameter"));
        source.BlockSplitMode =
            EnumMember(object, QStringLiteral("BlockSplitMode"), TPlaylistSplitMode::smAutomatic);
        source.BlockSplitParameter = S::String(object, QStringLiteral("BlockSplitParameter"));
        source.FileFormat = S::String(object, QStringLiteral("FileFormat"));
        source.SourceFolder = S::String(object, QStringLiteral("SourceFolder"));
        source.FilenameFormat = S::String(object, QStringLiteral("FilenameFormat"));
    }
}

QString TDBAdvertisingConfig::ToJSON() const {
    return Save()->AsJSon(false, true);
}
