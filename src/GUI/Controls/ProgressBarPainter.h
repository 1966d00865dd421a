#pragma once

#include "Classes/Instance/InstanceDataPtr.h"
#include "GUI/Controls/ProgressBarColors.h"

#include <QRect>

#include <memory>

class IAudioSource;
class IPlaylistItem;
class QPainter;

// The progress bar of a playing item: the played part, the part still to play and the
// outro, or, while a ramp marker lies ahead, the ramp bar counting down the talk-over (in
// place of the bar or, split, above it). In hook mode the bar spans the item's hook.
// Without a cueable item and source the bar is drawn idle. Buffered, the bar is composed off
// screen and copied in one step, for windows that repaint it often.
void DrawProgressBar(const std::shared_ptr<IPlaylistItem>& iItem, const IInstanceDataPtr& iInstance,
                     const std::shared_ptr<IAudioSource>& iSource, QPainter& iPainter, const QRect& iRect,
                     const TProgressBarColors& iColors, TProgressBarOptions iOptions, bool iHookMode,
                     bool iBuffered);
