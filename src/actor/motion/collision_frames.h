#pragma once

#include <cstdint>

/// The main obstruct box of an action group, in hundredths of a world unit: capsule radius and height and the
/// centre's offset from the actor's origin.
struct ObstructBoxMain {
    std::int32_t radius = 0;
    std::int32_t height = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t z = 0;
};

/// The kind of a collision frame. Stored numbers; any other value read from a file is kept and refused where used.
enum class CollisionFrameType : std::int32_t { Box = 0, Sphere = 1 };

/// One collision frame of an action status, in hundredths of a world unit: a box of `length` x `height` x `width`
/// (along x, y, z) or a sphere (a capsule for obstruction) of `radius` and `height`, centred at (`x`, `y`, `z`).
struct CollisionFrame {
    CollisionFrameType type = CollisionFrameType::Box;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t z = 0;
    std::int32_t radius = 0;
    std::int32_t length = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;

    /// The frame of an action file's record, which names its fields alike.
    template <typename Frame>
    static CollisionFrame From(const Frame& frame, std::int32_t type)
    {
        return {static_cast<CollisionFrameType>(type),
                frame.x,
                frame.y,
                frame.z,
                frame.radius,
                frame.length,
                frame.width,
                frame.height};
    }
};

/// One hurt box of an action status: its index within the status and its frame.
struct HurtFrame {
    std::int32_t index = 0;
    CollisionFrame frame;
};
