#pragma once

#include "Classes/Instance/InstanceDataPtr.h"

// The custom colours of the colour dialogs, kept in category "preferences", section
// "CustomColors" (one key per custom colour, "ColorA" onwards).
void LoadCustomColors(const IInstanceDataPtr& iInstance);
void SaveCustomColors(const IInstanceDataPtr& iInstance);
