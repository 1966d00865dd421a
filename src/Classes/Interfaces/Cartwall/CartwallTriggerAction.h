#pragma once

#include "Classes/Object/EnumKeys.h"

// What a cart's trigger does to the other carts of its page.
ONDALIS_ENUM(TCartwallTriggerAction, "ta",
             (taStartItem, taStopItem, taFadeOutItem, taStopAllOnThisPage, taFadeOutAllOnThisPage, taNothing),
             ("Start another item", "Stop another item", "Fade out another item",
              "Stop all other items on this page", "Fade out all other items on this page",
              "Do nothing (only perform additional actions)"))
