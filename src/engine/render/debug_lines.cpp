/*
 * Keeps coloured world-space lines in one shared static state and draws them as GL_LINES in at
 * most two draw calls. Add appends to the list, Draw turns the whole list into vertices without
 * removing a line, and EndFrame drops those whose time is up, so EndFrame has to follow the
 * frame's last Draw or a line without a duration is never seen. The vertex array and buffer are
 * tied to the device's generation and made anew when it changes, while the shader is built once
 * and kept.
 */
#include "engine/render/debug_lines.h"

#include "engine/base/clock.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_device.h"
#include "engine/render/shader.h"
#include "engine/render/shader_program.h"
#include "engine/render/shader_sources.h"

#include <GLES3/gl3.h>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>

namespace Engine {

namespace {

// Attribute slots of the engine's shaders (see common.glsl).
constexpr GLuint kPositionSlot = 0;
constexpr GLuint kColorSlot = 3;

struct Vertex {
    glm::vec3 position;
    glm::vec4 colour;
};

struct State {
    std::vector<DebugLines::Line> lines;
    // Scratch space of Draw. It is cleared rather than freed, so later frames reuse its capacity.
    std::vector<Vertex> vertices;
    std::shared_ptr<Shader> shader;
    // The device generation that `vao` and `buffer` were made under.
    int generation = -1;
    GLuint vao = 0;
    GLuint buffer = 0;
};

State& TheState()
{
    static State state;
    return state;
}

// Builds the shader on the first call and returns its program for pass 0 without keywords. Draw
// sets blending, culling and depth on the device itself, so changing the pass here does not change
// how the lines are drawn.
ShaderProgram* LinesProgram(State& state)
{
    if (state.shader == nullptr) {
        ShaderDesc desc;
        desc.name = "Hidden/DebugLines";
        desc.source = std::string(EmbeddedShaderSource("debug_lines.glsl"));
        ShaderPass pass;
        pass.cull = CullMode::Off;
        pass.blend = true;
        pass.src = BlendFactor::SrcAlpha;
        pass.dst = BlendFactor::OneMinusSrcAlpha;
        pass.depthWrite = false;
        desc.passes.push_back(pass);
        desc.queue = RenderQueue::Overlay;
        state.shader = std::make_shared<Shader>(std::move(desc));
    }
    return state.shader->Program(0, 0);
}

void EnsureBuffers(State& state)
{
    const int generation = RenderDevice::Instance().Generation();
    if (state.generation == generation) {
        return;
    }
    // Names made under an earlier context went with it.
    state.generation = generation;
    glGenVertexArrays(1, &state.vao);
    glGenBuffers(1, &state.buffer);
    glBindVertexArray(state.vao);
    glBindBuffer(GL_ARRAY_BUFFER, state.buffer);
    glEnableVertexAttribArray(kPositionSlot);
    glEnableVertexAttribArray(kColorSlot);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    // The attribute pointers record the buffer bound at this moment in the bound vertex array.
    // Draw can therefore refill the buffer each time without describing the layout again.
    glVertexAttribPointer(kPositionSlot, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glVertexAttribPointer(kColorSlot, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, colour)));
    glBindVertexArray(0);
}

int UniformLocation(const ShaderProgram& program, std::string_view name)
{
    for (const ShaderUniform& uniform : program.uniforms) {
        if (uniform.name == name) {
            return uniform.location;
        }
    }
    // GL silently ignores a uniform call with location -1, so a program without the uniform needs
    // no check by the caller.
    return -1;
}

} // namespace

void DebugLines::Add(const glm::vec3& start, const glm::vec3& end, const glm::vec4& colour, float duration,
                     bool depthTest)
{
    State& state = TheState();
    const double now = Clock::Main().Time();
    // Strictly less, unlike in EndFrame: a line added at time 5.0 with no duration has `until` 5.0
    // and must survive other calls to Add at 5.0, until EndFrame removes it.
    std::erase_if(state.lines, [now](const Line& line) { return line.until < now; });
    state.lines.push_back({.start = start,
                           .end = end,
                           .colour = colour,
                           .until = now + std::max(0.0, static_cast<double>(duration)),
                           .depthTest = depthTest});
}

const std::vector<DebugLines::Line>& DebugLines::Lines()
{
    return TheState().lines;
}

int DebugLines::Draw(const DrawView& view)
{
    State& state = TheState();
    RenderDevice& device = RenderDevice::Instance();
    if (!device.HasContext() || state.lines.empty()) {
        return 0;
    }
    ShaderProgram* program = LinesProgram(state);
    if (program == nullptr || program->program == 0) {
        return 0;
    }
    // The tested lines first, then those drawn on top, each set in one call.
    state.vertices.clear();
    // Counts vertices, not lines: three tested lines and two on top give 6 here out of 10, so the
    // second call starts at vertex 6 and draws 4.
    std::size_t tested = 0;
    for (const bool depthTest : {true, false}) {
        for (const Line& line : state.lines) {
            if (line.depthTest == depthTest) {
                state.vertices.push_back({line.start, line.colour});
                state.vertices.push_back({line.end, line.colour});
            }
        }
        if (depthTest) {
            tested = state.vertices.size();
        }
    }
    device.UseProgram(program->program);
    device.SetBlend(true, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    device.SetCull(0);
    const glm::mat4 viewProjection = view.projection * view.view;
    glUniformMatrix4fv(UniformLocation(*program, "uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    EnsureBuffers(state);
    glBindVertexArray(state.vao);
    glBindBuffer(GL_ARRAY_BUFFER, state.buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(state.vertices.size() * sizeof(Vertex)),
                 state.vertices.data(), GL_STREAM_DRAW);
    int calls = 0;
    const auto draw = [&](std::size_t first, std::size_t count) {
        if (count == 0) {
            return;
        }
        glDrawArrays(GL_LINES, static_cast<GLint>(first), static_cast<GLsizei>(count));
        device.CountDrawCall();
        ++calls;
    };
    // Neither set writes depth, so the lines do not hide each other or what is drawn later.
    device.SetDepth(true, false);
    draw(0, tested);
    device.SetDepth(false, false);
    draw(tested, state.vertices.size() - tested);
    glBindVertexArray(0);
    return calls;
}

void DebugLines::EndFrame()
{
    const double now = Clock::Main().Time();
    std::erase_if(TheState().lines, [now](const Line& line) { return line.until <= now; });
}

void DebugLines::Clear()
{
    TheState().lines.clear();
}

} // namespace Engine
