#pragma once

#include "Classes/Instance/InstanceDataPtr.h"

#include <QString>

// The crash report's "audio" section: the playback and record assignments of the
// instance's audio device configuration and the devices of its two lists, each line
// ending in CR LF.
QString AddAudioBugReportSection(const IInstanceDataPtr& iInstance);
