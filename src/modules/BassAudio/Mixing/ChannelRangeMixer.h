#pragma once

#include "Platform/Sound/Render/MixerStream.h"

// A new mixer of iCount channels at iParent's rate that plays into iParent: its channel i
// feeds channel iOffset + i of iParent. It produces silence while it has no sources, and
// plays from the next pass of iParent on. The range must lie within iParent's channels
// (EAssertionFailed otherwise); a refusal of the sound library raises EBassAudio.
TMixerStreamPtr CreateChannelRangeMixer(const TMixerStreamPtr& iParent, int iOffset, int iCount);
