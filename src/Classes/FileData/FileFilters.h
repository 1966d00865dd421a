#pragma once

#include "Classes/Instance/InstanceDataPtr.h"
#include "Classes/Lists/Strings.h"

#include <QString>

// File dialog filters: description and pattern pairs, all separated by "|". The GUI turns
// them into the filters of its dialogs.

// Desktops (".kxd") and desktop templates (".kxt") for opening.
QString DesktopOpenFileFilter();
// Desktops and desktop templates for saving.
QString DesktopSaveFileFilter();
// Script files (".kxs").
QString ScriptFileFilter();
// Action list files (".kxa").
QString ActionListFileFilter();
// Audio files of the given extensions (without dots; the factory's registered audio file
// extensions).
QString AudioFileFilter(const IStringsPtr& iExtensions);
// Audio files of the extensions registered in the instance's factory.
QString AudioFileFilter(const IInstanceDataPtr& iInstance);
