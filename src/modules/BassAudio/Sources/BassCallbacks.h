#pragma once

#include "Classes/Instance/InstanceDataPtr.h"
#include "Classes/Interfaces/Playlist/CuePositionType.h"
#include "Platform/Sound/Render/SoundChannel.h"

#include <atomic>
#include <cstdint>
#include <memory>

// What the sound library's callbacks of one source know of it. A callback never touches the
// source: it moves its channel's position (loops, cue mode) or posts a message to the
// source's queue, which the source handles on the dispatcher's thread under its lock. The
// source writes these fields under its lock; the callbacks read them on the library's
// threads, so every field they read while the channel plays is atomic.
struct TBassCallbackInfo {
    std::weak_ptr<IInstanceData> Instance;
    std::atomic<TMessageHandle> MessageHandle{0};
    // The source's options hold asoLoop.
    std::atomic<bool> AutoLoop{false};
    // The item has a loop-out position above 0.
    std::atomic<bool> HasLoopOut{false};
    // The item's loop-in, in frames of the channel.
    std::atomic<std::uint64_t> LoopStart{0};
    // The start of the cue-mode window, in frames of the channel.
    std::atomic<std::uint64_t> CueModePosition{0};
    // The fade-out that starts by itself at a marker: the marker's position type, and its
    // length in seconds (below 0: none).
    std::atomic<int> AutoFadeMarker{0};
    std::atomic<double> AutoFadeSeconds{-1};
    // Which fade-out runs since the source last started: none, one that FadeOut started, or
    // the armed one that the marker started. The marker starts one only when none runs.
    enum : int { cNoFade = 0, cFadeByCall = 1, cFadeAtMarker = 2 };
    std::atomic<int> Fade{cNoFade};
};
using TBassCallbackInfoPtr = std::shared_ptr<TBassCallbackInfo>;

// The messages that the callbacks post to a source.
inline const QString cBassMarkerSync = QStringLiteral("BASS_MARKERSYNC"); // the position type ordinal
inline const QString cBassEOF = QStringLiteral("BASS_EOF");
inline const QString cBassEndOfFade = QStringLiteral("BASS_ENDOFFADE"); // the slide sync's id
inline const QString cBassCueSync = QStringLiteral("BASS_CUESYNC");     // the sync's id
inline const QString cBassStall = QStringLiteral("BASS_STALL");         // 0 stalled, 1 resumed

// The callbacks, each made for one source (and, for those that move the position, for the
// channel they are set on, which outlives its syncs). Those that post are delivered off the
// rendering thread, since posting allocates; those that move the position are mix-time
// syncs, which the rendering thread calls at the exact frame. None of them lets an
// exception out.

// At the end: "BASS_EOF", unless the item loops from its loop-in (looping on, no loop-out).
TSyncProc EOFSyncProc(TBassCallbackInfoPtr iInfo);
// Mix-time, at the end: while looping without a loop-out, back to the loop-in.
TSyncProc EOFLoopSyncProc(TBassCallbackInfoPtr iInfo, TSoundChannel* iChannel);
// At the end of a volume slide (the fade-out): "BASS_ENDOFFADE" with the sync's id.
TSyncProc EndOfFadeSyncProc(TBassCallbackInfoPtr iInfo);
// At a cue position of the item: "BASS_MARKERSYNC", except at the cue-out while it is the
// loop point (looping on, no loop-out).
TSyncProc MarkerSyncProc(TBassCallbackInfoPtr iInfo, TCuePositionType iType);
// Mix-time, at the loop-out, or at the cue-out of an item without a loop-out: back to the
// loop-in while looping is on.
TSyncProc LoopSyncProc(TBassCallbackInfoPtr iInfo, TCuePositionType iType, TSoundChannel* iChannel);
// Mix-time, at the fade-out or hook fade position of type iType: the armed fade-out starts at
// the frame, unless a fade runs already.
TSyncProc AutoFadeSyncProc(TBassCallbackInfoPtr iInfo, TCuePositionType iType, TSoundChannel* iChannel);
// At a marker of the cue data: "BASS_CUESYNC" with the sync's id.
TSyncProc CueSyncProc(TBassCallbackInfoPtr iInfo);
// Mix-time, at the end of the cue-mode window: back to its start.
TSyncProc CueModeSyncProc(TBassCallbackInfoPtr iInfo, TSoundChannel* iChannel);
// When the channel stalls for want of data and when it resumes: "BASS_STALL".
TSyncProc StallSyncProc(TBassCallbackInfoPtr iInfo);
