/*
 * Converts a week's grid of template assignments to the array sent to the server and to and from
 * an XML exchange file. Both writers walk the grid by day and hour and leave out empty cells. The
 * loader starts from an empty grid, so a cell without an element ends up unassigned. Days are
 * counted from 1 outside and from 0 in the grid, while hours are the same in both.
 */
#include "DB/GUI/Templates/TemplateAssignmentFile.h"

#include "Classes/Storage/XMLDocument.h"

namespace {

// SaveTemplateAssignmentFile writes this name and the loader checks it. The path in SelectNodes
// spells it out again, so the two have to change together.
const QString cRootName = QStringLiteral("TemplateAssignments");

} // namespace

IPersistentArrayPtr TemplateAssignmentsToDocument(const TTemplateAssignmentGrid& iGrid) {
    auto result = std::make_shared<TPersistentArray>();
    for (std::size_t day = 0; day < iGrid.size(); ++day)
        for (std::size_t hour = 0; hour < iGrid[day].size(); ++hour) {
            if (iGrid[day][hour].isEmpty())
                continue;
            const IPersistentObjectPtr cell = result->AddObject();
            // Grid cell [6][23] becomes day 7, hour 23.
            cell->SetNumber(QStringLiteral("Day"), double(day + 1));
            cell->SetNumber(QStringLiteral("Hour"), double(hour));
            cell->SetString(QStringLiteral("Template"), iGrid[day][hour]);
        }
    return result;
}

void SaveTemplateAssignmentFile(const TTemplateAssignmentGrid& iGrid, const QString& iFilename) {
    const ISXMLDocumentPtr document = CreateXMLDoc();
    const ISXMLNodePtr root = document->CreateElement(cRootName);
    document->SetDocumentElement(root);
    for (std::size_t day = 0; day < iGrid.size(); ++day)
        for (std::size_t hour = 0; hour < iGrid[day].size(); ++hour) {
            if (iGrid[day][hour].isEmpty())
                continue;
            const ISXMLNodePtr cell = root->AddChild(QStringLiteral("TemplateAssignment"), QString());
            cell->SetAttribute(QStringLiteral("Day"), QString::number(day + 1));
            cell->SetAttribute(QStringLiteral("Hour"), QString::number(hour));
            cell->SetAttribute(QStringLiteral("Template"), iGrid[day][hour]);
        }
    document->SaveToFile(iFilename, true);
}

TTemplateAssignmentImport LoadTemplateAssignmentFile(const QString& iFilename,
                                                     const QStringList& iKnownTemplates,
                                                     TTemplateAssignmentGrid& oGrid,
                                                     bool& oSkippedReferences) {
    // Set before the first return, so the caller gets a defined value for an invalid file too.
    oSkippedReferences = false;
    const ISXMLDocumentPtr document = CreateXMLDocFromFile(iFilename);
    const ISXMLNodePtr root = document->GetDocumentElement();
    if (!root || root->GetNodeName() != cRootName)
        return TTemplateAssignmentImport::taiInvalidFile;
    // Filled apart from oGrid, which is replaced only after all elements have been read.
    TTemplateAssignmentGrid grid;
    const ISXMLNodeListPtr cells =
        root->SelectNodes(QStringLiteral("/TemplateAssignments/TemplateAssignment"));
    for (int i = 0; cells && i < cells->GetCount(); ++i) {
        const ISXMLNodePtr cell = cells->GetItem(i);
        bool isNumber = false;
        int day = cell->GetAttribute(QStringLiteral("Day")).toInt(&isNumber);
        if (!isNumber)
            day = 0;
        // toInt() gives 0 for text that is no number, and 0 is a valid hour. Such an hour
        // therefore becomes -1, which the range check below rejects.
        int hour = cell->GetAttribute(QStringLiteral("Hour")).toInt(&isNumber);
        if (!isNumber)
            hour = -1;
        // This check also protects the indexing below. Cells outside the week are passed over
        // without setting oSkippedReferences.
        if (day < 1 || day > 7 || hour < 0 || hour > 23)
            continue;
        const QString templateID = cell->GetAttribute(QStringLiteral("Template"));
        if (!iKnownTemplates.contains(templateID)) {
            oSkippedReferences = true;
            continue;
        }
        // When two accepted elements name the same cell, the later one wins.
        grid[std::size_t(day - 1)][std::size_t(hour)] = templateID;
    }
    oGrid = grid;
    return TTemplateAssignmentImport::taiDone;
}
