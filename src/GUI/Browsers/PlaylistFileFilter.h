#pragma once

#include "Classes/Instance/InstanceDataPtr.h"

#include <QStringList>

class TInterfaceID;

// The name filters of a file dialog for playlist files, from the storages registered under
// iStorages (the importers to open, the exporters to save): one "description (*.ext)" per
// extension, led, when opening, by one filter of all of them.
QStringList PlaylistFileFilters(const IInstanceDataPtr& iInstance, const TInterfaceID& iStorages, bool iOpen);
