/*
 * Builds the music template and carries its sixteen blocks through loading, saving and assignment.
 * The base class calls come first and handle the declared fields; the blocks are not among those,
 * so each override adds them by hand. XML finds a block by its number attribute, storage by its
 * place in the array. Both loads clear the blocks first, then fill those the source has.
 */
#include "DB/Templates/DBMusicTemplate.h"

#include "Classes/Object/Exceptions.h"

namespace {

const QString cBlockConfig = QStringLiteral("BlockConfig");

// The number of a "BlockConfig" element; text that is no number counts as 0.
int BlockNumber(const ISXMLNodePtr& iNode) {
    bool ok = false;
    const int number = iNode->GetAttribute(QStringLiteral("Block")).trimmed().toInt(&ok);
    return ok ? number : 0;
}

} // namespace

TDBMusicTemplate::TDBMusicTemplate(IInstanceDataPtr iInstance)
    : TSerializableObject(iInstance), fTransitionRules(std::static_pointer_cast<IDBTransitionRuleList>(
                                          CreateObject<TDBTransitionRuleList>(iInstance))) {
    for (auto& block : fBlocks)
        block = CreateObject<TDBMusicBlockConfig>(iInstance);
    fTransitionRules->SetSharedLock(fMutex);
    for (const auto& block : fBlocks)
        block->SetSharedLock(fMutex);
}

void TDBMusicTemplate::AfterConstruction() {
    TSerializableObject::AfterConstruction();
    // The field declaration gives this format no default, unlike FileFormat, so a new template
    // gets it here.
    fFilenameFormat = QStringLiteral("%Y-%M-%D-%h.m3u");
}

void TDBMusicTemplate::SetMutex(const IMutexPtr& iValue) {
    TSerializableObject::SetMutex(iValue);
    // The constructor gave the rules and blocks the earlier lock; without this step they would
    // stay on it when the template's lock is replaced.
    if (fTransitionRules)
        fTransitionRules->SetSharedLock(iValue);
    for (const auto& block : fBlocks)
        if (block)
            block->SetSharedLock(iValue);
}

IDBMusicBlockConfigPtr TDBMusicTemplate::GetBlockConfig(int iBlock) {
    if (iBlock < 1 || iBlock > cMusicTemplateBlockCount)
        throw ERangeError();
    // Block 1 is at index 0 and block 16 at index 15, which the range check above guarantees.
    return fBlocks[static_cast<std::size_t>(iBlock - 1)];
}

// Empties the blocks in place, so pointers handed out by GetBlockConfig still refer to the
// template's blocks after a load.
void TDBMusicTemplate::ClearBlocks() {
    for (const auto& block : fBlocks)
        block->Clear();
}

void TDBMusicTemplate::LoadXMLFields(const ISXMLNodePtr& iNode) {
    TSerializableObject::LoadXMLFields(iNode);
    // A block without an element in the node would otherwise keep its earlier content.
    ClearBlocks();
    const ISXMLNodeListPtr children = iNode->GetChildNodes();
    for (int i = 0; i < children->GetCount(); ++i) {
        const ISXMLNodePtr child = children->GetItem(i);
        if (child->GetNodeName() != cBlockConfig)
            continue;
        // An unreadable number arrives as 0 and is skipped by the range test, just as 17 would be.
        const int number = BlockNumber(child);
        // A later element of the same block wins: loading replaces the block whole.
        if (number >= 1 && number <= cMusicTemplateBlockCount)
            fBlocks[static_cast<std::size_t>(number - 1)]->LoadFromXML(child);
    }
}

void TDBMusicTemplate::SaveXMLFields(const ISXMLNodePtr& iNode, std::uint32_t iFilter) {
    TSerializableObject::SaveXMLFields(iNode, iFilter);
    const ISXMLDocumentPtr document = iNode->GetOwnerDocument();
    for (int number = 1; number <= cMusicTemplateBlockCount; ++number) {
        // Blocks are written whole, whatever the filter.
        const ISXMLNodePtr element = fBlocks[static_cast<std::size_t>(number - 1)]->SaveAsXML(document, 0);
        // Loading relies on this number, not on the order of the elements.
        element->SetAttribute(QStringLiteral("Block"), QString::number(number));
        iNode->AppendChild(element);
    }
}

void TDBMusicTemplate::LoadStorageFields(const IPersistentObjectPtr& iSource) {
    TSerializableObject::LoadStorageFields(iSource);
    ClearBlocks();
    IPersistentArrayPtr blocks;
    // Without a source or an array the blocks stay cleared.
    if (!iSource || !iSource->FindArray(cBlockConfig, blocks))
        return;
    // Entry 0 is block 1. Of 20 entries the last 4 are ignored; with 10 entries, blocks 11 to 16
    // stay cleared.
    const int count = std::min(blocks->GetCount(), cMusicTemplateBlockCount);
    for (int i = 0; i < count; ++i)
        fBlocks[static_cast<std::size_t>(i)]->Load(blocks->GetItem(i));
}

IPersistentObjectPtr TDBMusicTemplate::SaveStorageFields(std::uint32_t iFilter) {
    IPersistentObjectPtr result = TSerializableObject::SaveStorageFields(iFilter);
    const IPersistentArrayPtr blocks = result->CreateArray(cBlockConfig);
    // The place in the array is the block's only number here, so empty blocks must be written too.
    for (const auto& block : fBlocks)
        blocks->Add(block->Save(0));
    return result;
}

void TDBMusicTemplate::AssignFields(TSerializableObject& iSource, bool iCopy) {
    TSerializableObject::AssignFields(iSource, iCopy);
    auto* source = dynamic_cast<TDBMusicTemplate*>(&iSource);
    // A source of another class passes on only what the base assignment takes from it.
    if (!source)
        return;
    for (std::size_t i = 0; i < fBlocks.size(); ++i)
        if (iCopy)
            fBlocks[i]->AssignCopy(source->fBlocks[i]);
        else
            fBlocks[i]->Assign(source->fBlocks[i]);
}
