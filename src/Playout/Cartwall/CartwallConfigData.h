#pragma once

#include "Playout/Cartwall/CartwallInterfaces.h"

// What every cartwall dialog is given besides the object it edits: the cartwall, the page of
// the cart and the cart itself (the one edited, or the one whose triggers are edited).
struct TCartwallConfigData {
    ICartwallControlPtr CartwallControl;
    ICartwallPageControlPtr PageControl;
    ICartwallItemPtr Item;
};
using PCartwallConfigData = TCartwallConfigData*;
