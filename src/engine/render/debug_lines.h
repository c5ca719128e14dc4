#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <vector>

namespace Engine {

struct DrawView;

/// Lines in world space drawn over the scene while debugging. Each stays for its duration in game seconds; one
/// without a duration is drawn by the frame's drawing once. The main camera draws them after the scene's transparent
/// queue, each tested against the scene's depth or on top of everything. Main thread only.
class DebugLines {
public:
    struct Line {
        glm::vec3 start{0.0f};
        glm::vec3 end{0.0f};
        glm::vec4 colour{1.0f};
        /// The game time up to which the line is drawn.
        double until = 0.0;
        bool depthTest = true;
    };

    /// Adds a line for `duration` seconds (0 or less: this frame only). Lines whose time is up go at the same time,
    /// so a game that draws nothing does not pile them up.
    static void Add(const glm::vec3& start, const glm::vec3& end, const glm::vec4& colour, float duration,
                    bool depthTest);

    /// The lines to draw.
    static const std::vector<Line>& Lines();

    /// Draws the lines with a camera's view into the current target; nothing without a GL context. Returns the
    /// draw calls made.
    static int Draw(const DrawView& view);

    /// Drops the lines whose time is up, once the frame has drawn them.
    static void EndFrame();

    static void Clear();
};

} // namespace Engine
