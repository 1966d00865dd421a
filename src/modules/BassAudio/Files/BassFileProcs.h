#pragma once

#include "Classes/FileData/FileData.h"
#include "modules/BassAudio/StreamData/BassStreamDataInterfaces.h"
#include "Platform/Sound/Decode/SoundFileProcs.h"
#include "Platform/Sound/Render/PushStream.h"

// How the sound library reads the system's data.

// The user file procedures over iStream (file data through TFileDataStream): the length is
// the stream's size, reads wait for data that is still arriving, and a seek succeeds when
// it reaches the offset. Closing leaves the stream to its owner. A failure of the data (a
// download that broke off) reads as an error, since the procedures run inside the decoder.
TSoundFileProcs StreamFileProcs(const IStreamPtr& iStream);
// The stream procedure that pulls the samples of iStreamData, for a stream of its rate and
// channel count; 16-bit data is widened to floats in place. It never ends by itself.
TStreamProc StreamDataProc(const IBassStreamDataPtr& iStreamData);
