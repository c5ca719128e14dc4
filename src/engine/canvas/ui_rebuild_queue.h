#pragma once

#include "engine/base/handle.h"

namespace Engine {

class Graphic;
class RectTransform;

/// The deferred UI work of a frame: layouts marked for rebuilding, then graphics, then the canvases' batches, all
/// at the frame's layout step. The input step hands pointer input to the event system. Each piece of work is done
/// once however often it was asked for.
class UiRebuildQueue {
public:
    static void MarkLayoutForRebuild(Handle<RectTransform> rect);
    static void MarkGraphicForRebuild(Handle<Graphic> graphic);
    /// Runs the pending layouts, mesh rebuilds and batch rebuilds now.
    static void PerformUpdate();

    static bool IsRebuildingLayout();
    static bool IsRebuildingGraphics();

    /// Puts the UI's steps into the current world's frame (again after a world reset).
    static void EnsureFrameSystems();
};

} // namespace Engine
