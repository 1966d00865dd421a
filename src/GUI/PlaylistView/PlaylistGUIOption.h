#pragma once

#include "Classes/Object/EnumKeys.h"

// The switches of a playlist view, stored one on/off key per value (the name without
// "plgo") in the view's section of the category "gui".
ONDALIS_ENUM(
    TPlaylistGUIOption, "plgo",
    (plgoColumnHeaders, plgoExtended, plgoSwapArtistTitle, plgoBacktiming, plgoShowPosition, plgoRampOverlay,
     plgoNearestRamp, plgoEOFWarningOverlay, plgoCommentButtons, plgoExpandComments, plgoHidePlayedItems,
     plgoHidePlayedItemsTop, plgoIcons, plgoIconClickPFL, plgoPlayerColors, plgoPlayerName,
     plgoAlwaysShowDuration, plgoAlwaysShowRamp, plgoTruncateTime, plgoScrollIntoView,
     plgoSpacebarAutomationNext, plgoEscapeAutomationBreak, plgoEscapeAutomationStop, plgoFixedItemColors,
     plgoBreakDuration, plgoUnderruns, plgoExpandContainers, plgoAlbumArt, plgoAutoRecycle),
    ("Show column headers", "Extended display mode", "Swap artist and title in extended display mode",
     "Backtiming display", "Display remaining time and ramp for playing items", "Show ramp countdown overlay",
     "Show only nearest ramp", "Show EOF warning countdown overlay", "Show comment expand/collapse buttons",
     "Always expand comments", "Hide played items", "Hide played items only if item is at top of playlist",
     "Use playlist icons", "Click on playlist icon toggles Extra PFL", "Use player colors",
     "Show player name in any state", "Always show duration", "Always show ramp", "Auto-truncate time",
     "Automatically scroll to playing item", "Spacebar triggers AUTOMATION NEXT",
     "Escape triggers AUTOMATION BREAK", "Escape triggers AUTOMATION STOP",
     "Item-specific colors have priority over skin.ini", "Show break duration",
     "Show underruns as separate rows", "Expandable containers", "Show album art",
     "Auto recycle items on move/drop"))
using TPlaylistGUIOptions = TEnumSet<TPlaylistGUIOption>;

// What a new view starts with before its configuration is read.
inline constexpr TPlaylistGUIOptions cDefaultPlaylistGUIOptions{TPlaylistGUIOption::plgoColumnHeaders,
                                                                TPlaylistGUIOption::plgoExtended,
                                                                TPlaylistGUIOption::plgoBacktiming,
                                                                TPlaylistGUIOption::plgoShowPosition,
                                                                TPlaylistGUIOption::plgoRampOverlay,
                                                                TPlaylistGUIOption::plgoCommentButtons,
                                                                TPlaylistGUIOption::plgoHidePlayedItems,
                                                                TPlaylistGUIOption::plgoHidePlayedItemsTop,
                                                                TPlaylistGUIOption::plgoIcons,
                                                                TPlaylistGUIOption::plgoIconClickPFL,
                                                                TPlaylistGUIOption::plgoPlayerColors,
                                                                TPlaylistGUIOption::plgoPlayerName,
                                                                TPlaylistGUIOption::plgoTruncateTime,
                                                                TPlaylistGUIOption::plgoScrollIntoView,
                                                                TPlaylistGUIOption::plgoBreakDuration,
                                                                TPlaylistGUIOption::plgoUnderruns,
                                                                TPlaylistGUIOption::plgoExpandContainers,
                                                                TPlaylistGUIOption::plgoAutoRecycle};
