#pragma once

#include "Classes/Instance/InstanceDataPtr.h"
#include "Classes/Interfaces/Audio/PeakAnalyzerInterface.h"

// The analyzer that delivers an item's peaks: for a file item the first class registered
// under IPeakAnalyzer, initialised with the item; a stand-in of full peaks for any other
// item, and when there is no such class or it fails to start.
IPeakAnalyzerPtr CreateItemPeakAnalyzer(const IInstanceDataPtr& iInstance, const IPlaylistItemPtr& iItem);
