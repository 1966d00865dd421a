/*
 * Keeps the number of the sub-playlist mapped to each region from 1 to 255 and carries that table
 * through XML, persistent storage and assignment. In each of these paths the base class runs first
 * and the table follows. A value of 0 means that the region is not mapped: it is left out when
 * saving, and both loaders clear the table first, so a region absent from the source ends up as 0.
 */
#include "DB/Templates/RegionContainerDBTemplateItem.h"

#include "Classes/Object/Exceptions.h"
#include "Classes/Storage/PersistentStorage.h"
#include "Classes/Storage/XMLDocument.h"

#include <algorithm>
#include <limits>

namespace {

const QString cMapping = QStringLiteral("Mapping");
// The element name of the mapping as older templates stored it.
const QString cCategoryMapping = QStringLiteral("CategoryMapping");
const QString cRegion = QStringLiteral("Region");
const QString cSubPlaylist = QStringLiteral("SubPlaylist");
const QString cCategory = QStringLiteral("Category");

// Turns a region into an array index. The parameter type already limits it to 255 and the table
// has 256 entries, so 0 is the one value to refuse.
std::size_t RegionIndex(std::uint8_t iRegion) {
    if (iRegion == 0)
        throw ERangeError();
    return iRegion;
}

// Empty, non-numeric or overflowing text gives the default: "12" yields 12, "12a" yields iDefault.
int IntegerOr(const QString& iText, int iDefault) {
    bool ok = false;
    const int value = iText.toInt(&ok);
    return ok ? value : iDefault;
}

} // namespace

qint32 TRegionContainerDBTemplateItem::GetSubPlaylist(std::uint8_t iRegion) {
    const std::size_t index = RegionIndex(iRegion);
    return GetLocked(fSubPlaylist[index]);
}

void TRegionContainerDBTemplateItem::SetSubPlaylist(std::uint8_t iRegion, qint32 iValue) {
    const std::size_t index = RegionIndex(iRegion);
    SetLocked(fSubPlaylist[index], iValue);
}

void TRegionContainerDBTemplateItem::SaveXMLFields(const ISXMLNodePtr& iNode, std::uint32_t iFilter) {
    TBaseDBTemplateItem::SaveXMLFields(iNode, iFilter);
    const ISXMLDocumentPtr document = iNode->GetOwnerDocument();
    // The counter is wider than a region number on purpose: a std::uint8_t wraps from 255 to 0, so
    // this loop would never end.
    for (std::size_t region = 1; region <= 255; ++region)
        if (fSubPlaylist[region] != 0) {
            const ISXMLNodePtr mapping = document->CreateElement(cMapping);
            mapping->SetAttribute(cRegion, QString::number(region));
            mapping->SetAttribute(cSubPlaylist, QString::number(fSubPlaylist[region]));
            iNode->AppendChild(mapping);
        }
}

void TRegionContainerDBTemplateItem::LoadXMLFields(const ISXMLNodePtr& iNode) {
    TBaseDBTemplateItem::LoadXMLFields(iNode);
    fSubPlaylist.fill(0);
    const ISXMLNodeListPtr children = iNode->GetChildNodes();
    const auto elements = [&](const QString& iName) {
        std::vector<ISXMLNodePtr> result;
        for (int i = 0; i < children->GetCount(); ++i)
            if (children->GetItem(i)->GetNodeName() == iName)
                result.push_back(children->GetItem(i));
        return result;
    };
    // The older element name counts only if there is no Mapping element at all; the two forms are
    // never mixed. In the older form the number is in the Category attribute: a CategoryMapping
    // with Region 3 and Category 7 sets entry 3 to 7.
    std::vector<ISXMLNodePtr> mappings = elements(cMapping);
    const bool older = mappings.empty();
    if (older)
        mappings = elements(cCategoryMapping);
    for (const ISXMLNodePtr& mapping : mappings) {
        const int number = IntegerOr(mapping->GetAttribute(older ? cCategory : cSubPlaylist), 0);
        // Unreadable text counts as region 1, 0 is raised to 1 and 300 is lowered to 255, so entry
        // 0 is never written. If two elements end up at the same region, the later one wins.
        const int region = std::clamp(IntegerOr(mapping->GetAttribute(cRegion), 1), 1, 255);
        fSubPlaylist[std::size_t(region)] = number;
    }
}

IPersistentObjectPtr TRegionContainerDBTemplateItem::SaveStorageFields(std::uint32_t iFilter) {
    IPersistentObjectPtr result = TBaseDBTemplateItem::SaveStorageFields(iFilter);
    // Created even if no region is mapped. The keys are region numbers as text, so region 3 mapped
    // to 7 is stored as "3" with the value 7.
    const IPersistentObjectPtr mapping = result->CreateObject(cMapping);
    for (std::size_t region = 1; region <= 255; ++region)
        if (fSubPlaylist[region] != 0)
            mapping->SetNumber(QString::number(region), fSubPlaylist[region]);
    return result;
}

void TRegionContainerDBTemplateItem::LoadStorageFields(const IPersistentObjectPtr& iSource) {
    TBaseDBTemplateItem::LoadStorageFields(iSource);
    fSubPlaylist.fill(0);
    IPersistentObjectPtr mapping;
    // A source without the mapping object is accepted and leaves every region unmapped.
    if (!iSource->FindObject(cMapping, mapping))
        return;
    for (std::size_t region = 1; region <= 255; ++region) {
        const std::int64_t value = mapping->FindInteger(QString::number(region), 0);
        // Checked while still 64 bits wide: 3000000000 does not fit a qint32 and raises an error
        // instead of turning into another number.
        if (value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<qint32>::max())
            throw ERangeError();
        fSubPlaylist[region] = qint32(value);
    }
}

void TRegionContainerDBTemplateItem::AssignFields(TSerializableObject& iSource, bool iCopy) {
    TBaseDBTemplateItem::AssignFields(iSource, iCopy);
    // The source may be any class with this interface, not just this one. Its table is therefore
    // read through the getter, which refuses region 0, so the loop starts at 1.
    auto* const source = dynamic_cast<IRegionContainerDBTemplateItem*>(&iSource);
    if (!source)
        throw EIntfCastError();
    for (std::size_t region = 1; region <= 255; ++region)
        fSubPlaylist[region] = source->GetSubPlaylist(std::uint8_t(region));
}
