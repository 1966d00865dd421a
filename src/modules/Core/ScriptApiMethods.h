#pragma once

#include "Classes/Instance/InstanceDataPtr.h"

#include <memory>

class TScriptEngine;

// The methods of the script API that the C++ interfaces leave to their classes, to one of
// their other methods or to the playlist model (the instance going on and off air, its run
// mode and the repository's items; a file type handler's reading of native tags; the
// factory's lists and items, which it makes for iInstance; the playlist in playback's
// players, automation, history and stored form; an audio input's hold, format and
// recording): declared after the interfaces.
void DeclareScriptApiMethods(TScriptEngine& ioEngine, const std::weak_ptr<IInstanceData>& iInstance);
