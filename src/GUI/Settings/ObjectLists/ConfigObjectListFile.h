#pragma once

#include "Classes/Lists/ConfigObjectList.h"

#include <QStringList>

// The export file of configured objects: INI text with one section per object, named by the
// list's section prefix and the object's number from 0 ("[Remote0]"), each beginning with
// the object's "Type" line.
//
// Passwords stay out of the file: an export is meant to be handed around, and the stored form
// of a password is only an encoding. An object imported from it needs its password again.

// The text of the objects' sections, without their password lines.
QStringList ConfigObjectListExportLines(const IConfigObjectListPtr& iObjects);
// Writes the lines to the file in one step (the old file stays whole on failure). Raises
// when the file cannot be written.
void SaveConfigObjectListExport(const QStringList& iLines, const QString& iFilename);
// Reads the sections prefix + 0, 1, ... up to the first that is missing into a new list of
// ioTarget's kind and appends its objects to ioTarget; sections that make no object are
// logged and skipped. The number of objects appended. Raises when the file cannot be read.
int ImportConfigObjectList(const QString& iFilename, const IConfigObjectListPtr& ioTarget);
