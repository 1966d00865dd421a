/*
 * Names the switches of a control bar, gives each a caption, and defines a set type over them plus
 * the set that is on by default. The captions are matched to the values by position, so a new
 * switch needs its caption at the same place in the second list.
 */
#pragma once

#include "Classes/Object/EnumKeys.h"

// The switches of a playlist window's control bar, stored one on/off key per value (the
// name without "cbo") in the section "ControlBar" + the playlist's index of the category "gui".
ONDALIS_ENUM(TControlBarOption, "cbo",
             (cboVisible, cboBottom, cboSeparateAutomationButtons, cboAssistNextButton,
              cboAssistNextButtonAutomation, cboAutomationFlash, cboShowEvents, cboShowDuration,
              cboShowPlayedItemsButton, cboShowEditButton, cboUpDownButtons),
             ("Show control bar", "Position at bottom (default is at top)", "Separate ASSIST/AUTO buttons",
              "Show NEXT button in assist mode", "Alwayse use automation for NEXT button",
              "AUTO button flashes while playing", "Show next event time box",
              "Show item count and duration boxes", "Show Hide/Show Played Items button", "Show Edit button",
              "Always show move up/down buttons"))
using TControlBarOptions = TEnumSet<TControlBarOption>;

// Three switches are left out and so start off: cboBottom, cboAssistNextButtonAutomation and
// cboUpDownButtons. By their captions, the bar then sits at the top and the move buttons are not
// always shown. Being inline constexpr, the set is one constant shared by all including sources.
inline constexpr TControlBarOptions cDefaultControlBarOptions{TControlBarOption::cboVisible,
                                                              TControlBarOption::cboSeparateAutomationButtons,
                                                              TControlBarOption::cboAssistNextButton,
                                                              TControlBarOption::cboAutomationFlash,
                                                              TControlBarOption::cboShowEvents,
                                                              TControlBarOption::cboShowDuration,
                                                              TControlBarOption::cboShowPlayedItemsButton,
                                                              TControlBarOption::cboShowEditButton};
