#pragma once

#include "Playout/Cartwall/CartwallInterfaces.h"

#include <functional>

// Makes the player of an audio cart of a page, on the page's lock. A page without one
// gives its carts no player.
using TCartPlayerFactory = std::function<ICartPlayerControlPtr(
    const IAudioCartwallItemPtr& iItem, const IMutexPtr& iLock, const ICartwallPageControlPtr& iPage)>;
