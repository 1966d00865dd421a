#pragma once

#include "Classes/Instance/InstanceDataPtr.h"
#include "Classes/Object/EnumKeys.h"

// The switches of the browser panel and its browsers, one on/off key per value (the name
// without "bo") in the section "Browser" of the category "gui".
ONDALIS_ENUM(TBrowserOption, "bo",
             (boSeparateWindow, boVisibleAtStartup, boAlwaysOnTop, boToolbarButton, boSaveWithDesktop,
              boSaveWithTemplate, boKeepOpen, boAlwaysShowRecycleBin, boOldStyle, boResizablePanes,
              boFileDuration, boDirectoryAutoUpdate, boDirectoryReadOnly, boDisableExplorerColors,
              boSearchHistory, boSearchAutoComplete),
             ("Use a separate window for the browser", "Visible at startup",
              "Separate browser window is always on top", "Show Browser button in toolbar",
              "Save within desktop files (.kxd)", "Save within desktop templates (.kxt)",
              "Keep open when starting a new desktop", "Always show Recycle Bin", "Show panes as tabs",
              "Allow stack of panes to be minimized", "Show file durations (may be slow)",
              "Auto update folder contents", "Folder browsers are read only",
              "Disable Windows Explorer colors", "Keep search history",
              "Enable autocompletion for search history"))
using TBrowserOptions = TEnumSet<TBrowserOption>;

inline constexpr TBrowserOptions cDefaultBrowserOptions = TBrowserOptions::FromBits(0xDCF2);

// The browser options as the configuration holds them now.
TBrowserOptions ReadBrowserOptions(const IInstanceDataPtr& iInstance);

// The images of the browser kinds; the pages show image n of the store names "browser_"
// followed by the lower-case key.
ONDALIS_ENUM(TBrowserImage, "bi", (biRecycleBin, biDirectory, biFile, biClock, biDatabase), ())

// Where inserted items go; what each means is up to whoever takes the insert.
ONDALIS_ENUM(TInsertPosition, "ip", (ipAuto, ipCursor, ipNext, ipTop, ipBottom), ())
