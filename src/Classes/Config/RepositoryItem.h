#pragma once

#include "Classes/Config/Configuration.h"
#include "Classes/Object/EnumKeys.h"

#include <QString>

// The roles of the playlist items a station keeps as files: what a hook container starts
// with, puts between its hooks and ends with.
ONDALIS_ENUM(TRepositoryItem, "ri", (riHookOpener, riHookSweeper, riHookCloser),
             ("Hook Opener", "Hook Sweeper", "Hook Closer"))

// The section of category "Ondalis" that names the files, one key per role.
inline const QString cRepositorySection = QStringLiteral("Repository");

// The file configured for the role; empty when there is none.
QString GetRepositoryFileName(IConfiguration& iConfig, TRepositoryItem iItem);
