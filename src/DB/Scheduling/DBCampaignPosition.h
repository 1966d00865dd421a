#pragma once

#include "Classes/Object/EnumKeys.h"

// Where in its block a campaign's spot goes; the order is the block's order.
ONDALIS_ENUM(TDBCampaignPosition, "cp", (cpAnywhere, cpBeginning, cpEnd),
             ("Anywhere", "Towards beginning", "Towards end"))
