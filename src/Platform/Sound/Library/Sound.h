#pragma once

// The program's sound library: channels (decoded files, URLs, user file data, pushed data,
// procedures), mixers, splitters, tempo streams, effects, levels, syncs, encoders and
// output/input devices. Every channel delivers interleaved 32-bit float frames; positions and
// lengths count frames of the channel's own rate (bytes = frames x channels x 4). A 16-bit
// channel (a 16-bit recording and its splits) carries only values of 16-bit samples, reads
// them as 16-bit integers too (GetData) and counts 2 bytes a sample.
//
// Threading contract
// ------------------
// Threads of the library:
// - Control threads (any thread of the program) create channels and devices and call their
//   operations. Operations are thread-safe; changes reach the rendering side through
//   pre-allocated command queues and take effect at the start of the next render pass, so
//   their order per object is kept.
// - The rendering thread of an output: the backend's callback (PortAudio, JACK, PulseAudio),
//   or the null device's clock thread, or the caller of TNullDevice::Render (driven clock).
//   It renders the device's mixer, which pulls its sources, which pull theirs. It never
//   blocks, allocates or takes a lock that another thread may hold: sources read decoded audio
//   from lock-free rings, commands arrive through wait-free queues, and objects that control
//   threads remove are freed on the control side once the renderer has let go of them.
//   Offline passes (driven null device, GetData) may wait for decoders; real-time ones never
//   wait: a source without data is a stall (stStall sync) and the output gets silence.
// - One decoder thread per decoding stream (TDecodeStream) runs FFmpeg ahead of playback and
//   calls the user file procedures; one worker thread per tempo stream runs SoundTouch. A URL
//   stream with a pre-buffer is handed to its control thread once its decoder thread has
//   decoded that part of its buffer or ended (a stalled connection ends at its read time-out).
// - One sync thread per real-time output delivers the syncs that are not mix-time.
// - One writer thread per encoder sink feeds its process or callback; a process's error output
//   is drained by a thread of its own.
// - Inputs: the backend's capture callback (PortAudio, JACK), the input's own thread (PulseAudio,
//   the real-time null input) or the caller of TNullInput::Capture hands captured frames to
//   the input's channel through a lock-free ring; it never waits for the channel's reader.
// - A PulseAudio output's own thread renders a period and then waits in the server's write:
//   the server's clock paces it as a callback would.
//
// What callbacks may do:
// - Mix-time syncs (soMixTime), effects (TDspProc) and stream procedures (TStreamProc) run on
//   the rendering thread, inside the pass, at the exact frame. They must follow the rendering
//   thread's rules: no blocking, no allocation, no locks, no waiting for other threads. They
//   may change the position, attributes, flags and syncs of the channel they were called for
//   (applied at once), and post to a lock-free queue of their own. Others go through commands.
//   A position they set follows the frames already made: what the channel reports afterwards
//   (sync positions, Position) counts from there.
// - Other syncs run on the device's sync thread (or on the thread of a driven Render after
//   the pass, or on the thread that called GetData). They may do anything except destroy the
//   device that delivers them. Metadata syncs (stMeta) run on the stream's decoder thread.
// - User file procedures run on the decoder thread and may block (they are read ahead).
// - Encoder callbacks run on the encoder's writer thread and may block.
//
// Sample accuracy: position syncs, slides, mixer start delays, starts scheduled at another
// source's position (TMixerStream::StartAt) and length limits are resolved inside the render
// pass to the frame. A position sync at frame N fires once when the channel
// is about to produce frame N; the end sync fires after the last frame; a slide of n frames
// shapes frames 0 .. n-1 of its run (value From + (To - From) x k / n at frame k) and its sync
// fires at frame n, where the attribute holds its target. A tempo stream's tempo and pitch
// slides count positions (frames of its source) instead, like its syncs.

#include "Platform/Sound/Decode/DecodeStream.h"
#include "Platform/Sound/Devices/InputDevice.h"
#include "Platform/Sound/Devices/JackClient.h"
#include "Platform/Sound/Devices/JackDevice.h"
#include "Platform/Sound/Devices/JackInput.h"
#include "Platform/Sound/Devices/NativeDevice.h"
#include "Platform/Sound/Devices/NativeInput.h"
#include "Platform/Sound/Devices/NullDevice.h"
#include "Platform/Sound/Devices/NullInput.h"
#include "Platform/Sound/Devices/OutputDevice.h"
#include "Platform/Sound/Devices/PulseDevice.h"
#include "Platform/Sound/Devices/PulseInput.h"
#include "Platform/Sound/Devices/PulseServer.h"
#include "Platform/Sound/Devices/SoundDevices.h"
#include "Platform/Sound/Library/SoundTypes.h"
#include "Platform/Sound/Render/ChannelMatrix.h"
#include "Platform/Sound/Render/MixerStream.h"
#include "Platform/Sound/Render/PushStream.h"
#include "Platform/Sound/Render/SoundChannel.h"
#include "Platform/Sound/Render/SoundEffect.h"
#include "Platform/Sound/Render/SplitStream.h"
#include "Platform/Sound/Render/TempoStream.h"
#include "Platform/Sound/Sinks/EncoderSink.h"
#include "Platform/Sound/Sinks/WavHeader.h"
