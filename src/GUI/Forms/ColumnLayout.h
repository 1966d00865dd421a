#pragma once

#include "Classes/Config/Configuration.h"

class QHeaderView;

// The columns of a list view in the configuration, under the keys iPrefix + "ColumnWidths"
// (one width per column in column order, 0 for a hidden one), "ColumnOrder" (the column of
// each display position) and, for a header that shows its sort indicator, "SortColumn" and
// "SortDirection" ("Ascending" or "Descending").
void SaveColumnLayout(const IConfigurationPtr& iConfig, const QString& iCategory, const QString& iSection,
                      const QString& iPrefix, const QHeaderView& iHeader);
// Applies a stored layout; false, changing nothing, when "ColumnWidths" is empty. Entries
// beyond the columns are ignored, and columns beyond the entries keep what they have; a
// width that is no number keeps the column's width, an order entry that names no column is
// skipped.
bool LoadColumnLayout(const IConfigurationPtr& iConfig, const QString& iCategory, const QString& iSection,
                      const QString& iPrefix, QHeaderView& ioHeader);
void DeleteColumnLayout(const IConfigurationPtr& iConfig, const QString& iCategory, const QString& iSection,
                        const QString& iPrefix);
