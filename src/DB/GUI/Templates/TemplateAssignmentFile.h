#pragma once

#include "Classes/Storage/PersistentStorage.h"
#include "DB/Access/DBTools.h"

#include <QStringList>

// The week of one kind of template assignment of one sub-playlist as the assignment routes
// take it: one object per assigned cell, Monday hour 0 first, with "Day" (1 to 7) and
// "Hour" (0 to 23) as numbers and "Template" as text.
IPersistentArrayPtr TemplateAssignmentsToDocument(const TTemplateAssignmentGrid& iGrid);

// The exchange file: the root "TemplateAssignments" with one element "TemplateAssignment"
// per assigned cell in the same order, its "Day", "Hour" and "Template" as attributes;
// written indented in UTF-8, whole or not at all.
void SaveTemplateAssignmentFile(const TTemplateAssignmentGrid& iGrid, const QString& iFilename);

enum class TTemplateAssignmentImport { taiDone, taiInvalidFile };

// Reads the exchange file into a grid of empty cells: elements outside the week are
// skipped, and so are those naming a template not in iKnownTemplates (oSkippedReferences
// tells whether any was). taiInvalidFile, and oGrid untouched, when the root element is
// another; a file that is no XML raises the XML layer's error.
TTemplateAssignmentImport LoadTemplateAssignmentFile(const QString& iFilename,
                                                     const QStringList& iKnownTemplates,
                                                     TTemplateAssignmentGrid& oGrid,
                                                     bool& oSkippedReferences);
