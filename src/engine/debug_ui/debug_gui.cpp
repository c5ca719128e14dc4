/*
 * Hosts Dear ImGui inside the engine's frame and draws its output with the engine's shader and GL
 * state. The first hold creates the context if needed and adds two steps: one feeds input and
 * opens a toolkit frame, the other closes it and turns its draw lists into GL calls. One
 * process-wide state carries the context, fonts, atlas, GPU objects and hold count between them.
 * The context and fonts outlive the last release and go only at shutdown. Glyph requests just set
 * a flag, since the atlas may be rebuilt only between toolkit frames.
 */
#include "engine/debug_ui/debug_gui.h"

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/platform/input.h"
#include "engine/render/render_device.h"
#include "engine/render/shader.h"
#include "engine/render/shader_program.h"
#include "engine/render/shader_sources.h"
#include "engine/render/texture.h"
#include "engine/scene/screen.h"
#include "engine/scene/world.h"

#include <GLES3/gl3.h>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <imgui.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

namespace {

constexpr const char* kFontPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
constexpr const char* kShaderName = "Hidden/DebugGui";

// Attribute slots of the engine's shaders (see common.glsl).
constexpr GLuint kPositionSlot = 0;
constexpr GLuint kUvSlot = 2;
constexpr GLuint kColorSlot = 3;

/// The first frames after a hold report no time; the toolkit refuses a zero step.
constexpr float kSmallestStep = 1.0f / 1000.0f;

// GL names together with the context generation they were made in; EnsureBuffers makes new ones
// when the device reports another generation.
struct GpuObjects {
    int generation = -1;
    GLuint vao = 0;
    GLuint vertices = 0;
    GLuint indices = 0;
};

struct State {
    ImGuiContext* context = nullptr;
    std::shared_ptr<Texture> atlas;
    ImFont* textFont = nullptr;
    ImFont* largeFont = nullptr;
    std::shared_ptr<Shader> shader;
    GpuObjects gpu;
    int holders = 0;
    // Ids of the two frame steps, needed to remove them on the last release.
    int beginSystem = 0;
    int endSystem = 0;
    bool inFrame = false;
    int lastDrawCommands = 0;
    // Characters asked for beyond the common ones, and whether the atlas still lacks some of them.
    std::string extraGlyphs;
    bool fontsStale = false;
    // The toolkit keeps a pointer to these ranges rather than a copy until the atlas is built, so
    // they live here and not on the stack of AddFonts.
    ImVector<ImWchar> glyphRanges;
};

State& TheState()
{
    static State state;
    return state;
}

/// Glyphs of the text font: Latin, punctuation and the common simplified Chinese characters, which the debug
/// pages are written in. The atlas is built once a process.
void AddFonts(State& state)
{
    ImGuiIO& io = ImGui::GetIO();
    // Destroys the fonts made before. Pointers handed out earlier by TextFont and LargeFont are
    // dead from here on, so callers should fetch them anew instead of storing them.
    io.Fonts->Clear();
    state.textFont = nullptr;
    state.largeFont = nullptr;
    // The builder merges the common set with the requested characters, so a character found in
    // both is listed once.
    ImFontGlyphRangesBuilder glyphs;
    glyphs.AddRanges(io.Fonts->GetGlyphRangesChineseSimplifiedCommon());
    glyphs.AddText(state.extraGlyphs.c_str());
    state.glyphRanges.clear();
    glyphs.BuildRanges(&state.glyphRanges);
    state.fontsStale = false;
    // Checked first because the toolkit asserts on a font file it cannot open.
    if (std::filesystem::exists(kFontPath)) {
        ImFontConfig config;
        config.FontNo = 0;
        state.textFont =
            io.Fonts->AddFontFromFileTTF(kFontPath, DebugGui::TextFontSize, &config, state.glyphRanges.Data);
        state.largeFont = io.Fonts->AddFontFromFileTTF(kFontPath, DebugGui::LargeFontSize, &config,
                                                       io.Fonts->GetGlyphRangesDefault());
    }
    // If either font failed, both are replaced, so that the two sizes share one typeface and
    // neither pointer stays null.
    if (state.textFont == nullptr || state.largeFont == nullptr) {
        Log::Warning("Debug overlays: no font at {}, the built-in one draws Latin letters only", kFontPath);
        ImFontConfig config;
        config.SizePixels = DebugGui::TextFontSize;
        state.textFont = io.Fonts->AddFontDefault(&config);
        config.SizePixels = DebugGui::LargeFontSize;
        state.largeFont = io.Fonts->AddFontDefault(&config);
    }
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    // This call also builds the atlas, so the fonts have to be added before it. The pixels belong
    // to the toolkit and are copied, four bytes each: 512 by 1024 gives 2,097,152 bytes.
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    std::vector<std::uint8_t> rgba(pixels, pixels + static_cast<std::size_t>(width) * height * 4);
    state.atlas = std::make_shared<Texture>("debug overlay font", width, height, std::move(rgba));
    state.atlas->filter = TextureFilter::Bilinear;
    state.atlas->wrap = TextureWrap::Clamp;
    state.atlas->mipmaps = false;
    // The id is the bare texture pointer, which DrawCommand casts back. The shared pointer in the
    // state keeps it valid for as long as draw commands may name it.
    io.Fonts->SetTexID(static_cast<ImTextureID>(state.atlas.get()));
    // The CPU copy lives on in the texture, which uploads again after a lost context.
    io.Fonts->ClearTexData();
}

// Each entry tells the toolkit which index of KeysDown stands for one of its named keys. FeedInput
// fills that array by engine key code, so the values here must be engine codes that fit the array.
void MapKeys(ImGuiIO& io)
{
    io.KeyMap[ImGuiKey_Tab] = Keys::Tab;
    io.KeyMap[ImGuiKey_LeftArrow] = Keys::Left;
    io.KeyMap[ImGuiKey_RightArrow] = Keys::Right;
    io.KeyMap[ImGuiKey_UpArrow] = Keys::Up;
    io.KeyMap[ImGuiKey_DownArrow] = Keys::Down;
    io.KeyMap[ImGuiKey_PageUp] = Keys::PageUp;
    io.KeyMap[ImGuiKey_PageDown] = Keys::PageDown;
    io.KeyMap[ImGuiKey_Home] = Keys::Home;
    io.KeyMap[ImGuiKey_End] = Keys::End;
    io.KeyMap[ImGuiKey_Insert] = Keys::Insert;
    io.KeyMap[ImGuiKey_Delete] = Keys::Delete;
    io.KeyMap[ImGuiKey_Backspace] = Keys::Backspace;
    io.KeyMap[ImGuiKey_Space] = Keys::Space;
    io.KeyMap[ImGuiKey_Enter] = Keys::Return;
    io.KeyMap[ImGuiKey_Escape] = Keys::Escape;
    io.KeyMap[ImGuiKey_A] = 'a';
    io.KeyMap[ImGuiKey_C] = 'c';
    io.KeyMap[ImGuiKey_V] = 'v';
    io.KeyMap[ImGuiKey_X] = 'x';
    io.KeyMap[ImGuiKey_Y] = 'y';
    io.KeyMap[ImGuiKey_Z] = 'z';
}

void EnsureContext(State& state)
{
    if (state.context != nullptr) {
        return;
    }
    IMGUI_CHECKVERSION();
    // With no other context present the new one becomes current, which GetIO and the calls after
    // it rely on.
    state.context = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // Nothing of the overlays is written to the working folder.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    io.BackendPlatformName = "skyvault";
    io.BackendRendererName = "skyvault";
    // Lets one draw list hold more vertices than 16-bit indices can reach, by giving commands a
    // vertex offset. DrawCommand has to honour that offset as long as this flag is set.
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    MapKeys(io);
    AddFonts(state);
    ImGui::StyleColorsDark();
}

// Counts a press even if the button is no longer held, so a click shorter than a frame still
// reaches the toolkit.
bool HeldOrPressed(const Input& input, MouseButton button)
{
    return input.MouseButtonHeld(button) || input.MouseButtonDown(button);
}

void FeedInput(ImGuiIO& io)
{
    const Input& input = Input::Main();
    const float height = static_cast<float>(Screen::Height());
    io.DisplaySize = ImVec2(static_cast<float>(Screen::Width()), height);
    io.DisplayFramebufferScale = ImVec2(1.0f, 1.0f);
    const float step = World::Instance().GetClock().UnscaledDeltaTime();
    io.DeltaTime = std::max(step, kSmallestStep);
    // Input counts rows from the bottom, the toolkit from the top.
    const glm::vec2 mouse = input.MousePosition();
    // With a height of 720, the bottom row 0 becomes 719 and the top row 719 becomes 0.
    io.MousePos = ImVec2(mouse.x, height - 1.0f - mouse.y);
    io.MouseDown[0] = HeldOrPressed(input, MouseButton::Left);
    io.MouseDown[1] = HeldOrPressed(input, MouseButton::Right);
    io.MouseDown[2] = HeldOrPressed(input, MouseButton::Middle);
    io.MouseWheel = input.Wheel().y;
    io.MouseWheelH = input.Wheel().x;
    for (int key = 0; key < static_cast<int>(IM_ARRAYSIZE(io.KeysDown)); ++key) {
        io.KeysDown[key] = input.Key(key) || input.KeyDown(key);
    }
    io.KeyCtrl = input.Key(Keys::LeftControl) || input.Key(Keys::RightControl);
    io.KeyShift = input.Key(Keys::LeftShift) || input.Key(Keys::RightShift);
    io.KeyAlt = input.Key(Keys::LeftAlt) || input.Key(Keys::RightAlt);
    if (!input.Text().empty()) {
        io.AddInputCharactersUTF8(input.Text().c_str());
    }
}

void BeginFrame()
{
    State& state = TheState();
    if (state.inFrame) {
        ImGui::EndFrame();
        state.inFrame = false;
    }
    // The atlas is locked while a toolkit frame is open, so new glyphs wait for this point before
    // NewFrame.
    if (state.fontsStale) {
        AddFonts(state);
    }
    FeedInput(ImGui::GetIO());
    ImGui::NewFrame();
    // Makes the text font the default for the whole frame; EndFrame and Release pop it again
    // before they close the frame.
    ImGui::PushFont(state.textFont);
    state.inFrame = true;
}

ShaderProgram* OverlayProgram(State& state)
{
    // Built at the first draw and kept until Shutdown. The pass blends by source alpha without
    // culling or depth, so overlays cover the scene in submission order.
    if (state.shader == nullptr) {
        ShaderDesc desc;
        desc.name = kShaderName;
        desc.source = std::string(EmbeddedShaderSource("debug_gui.glsl"));
        ShaderPass pass;
        pass.cull = CullMode::Off;
        pass.blend = true;
        pass.src = BlendFactor::SrcAlpha;
        pass.dst = BlendFactor::OneMinusSrcAlpha;
        pass.depthWrite = false;
        pass.depthTest = false;
        desc.passes.push_back(pass);
        desc.queue = RenderQueue::Overlay;
        state.shader = std::make_shared<Shader>(std::move(desc));
    }
    return state.shader->Program(0, 0);
}

int UniformLocation(const ShaderProgram& program, std::string_view name)
{
    for (const ShaderUniform& uniform : program.uniforms) {
        if (uniform.name == name) {
            return uniform.location;
        }
    }
    // GL ignores a uniform set at location -1, so callers need no check for a name the shader
    // lacks.
    return -1;
}

/// Points the attributes of the bound vertex buffer at vertex `first` on.
void PointAttributes(unsigned first)
{
    const auto stride = static_cast<GLsizei>(sizeof(ImDrawVert));
    // With the toolkit's default 20-byte vertex, first = 100 starts at byte 2000, and its colour,
    // 16 bytes in, at 2016.
    const std::size_t base = static_cast<std::size_t>(first) * sizeof(ImDrawVert);
    glVertexAttribPointer(kPositionSlot, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + offsetof(ImDrawVert, pos)));
    glVertexAttribPointer(kUvSlot, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + offsetof(ImDrawVert, uv)));
    // Normalised, so a colour byte of 255 reaches the shader as 1.0.
    glVertexAttribPointer(kColorSlot, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(base + offsetof(ImDrawVert, col)));
}

void EnsureBuffers(GpuObjects& gpu)
{
    const int generation = RenderDevice::Instance().Generation();
    if (gpu.generation == generation) {
        return;
    }
    // Names made under an earlier context went with it.
    gpu = GpuObjects{};
    gpu.generation = generation;
    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(1, &gpu.vertices);
    glGenBuffers(1, &gpu.indices);
    // The vertex array records the index buffer and the attribute setup, so both are set while it
    // is bound.
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices);
    glEnableVertexAttribArray(kPositionSlot);
    glEnableVertexAttribArray(kUvSlot);
    glEnableVertexAttribArray(kColorSlot);
    PointAttributes(0);
    glBindVertexArray(0);
}

void DrawCommand(const ImDrawCmd& command, const ImDrawData& data, int framebufferHeight)
{
    const ImVec2 origin = data.DisplayPos;
    const float left = command.ClipRect.x - origin.x;
    const float top = command.ClipRect.y - origin.y;
    const float right = command.ClipRect.z - origin.x;
    const float bottom = command.ClipRect.w - origin.y;
    // An empty clip rectangle shows nothing, and a negative size would be a GL error in glScissor.
    if (right <= left || bottom <= top) {
        return;
    }
    // The scissor box counts from the bottom left, clip rectangles from the top left. On a
    // framebuffer 720 high, a clip from (100, 50) to (300, 200) becomes x 100, y 520, width 200,
    // height 150.
    glScissor(static_cast<GLint>(left), static_cast<GLint>(static_cast<float>(framebufferHeight) - bottom),
              static_cast<GLsizei>(right - left), static_cast<GLsizei>(bottom - top));
    auto* texture = static_cast<Texture*>(command.GetTexID());
    if (texture == nullptr || !texture->Bind(0)) {
        return;
    }
    constexpr GLenum indexType = sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;
    // GL ES 3.0 has no base-vertex draw: the attributes start at the command's first vertex instead.
    PointAttributes(command.VtxOffset);
    // GL wants the offset in bytes: 300 indices of two bytes each start at 600.
    const std::size_t indexOffset = command.IdxOffset * sizeof(ImDrawIdx);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(command.ElemCount), indexType,
                   reinterpret_cast<const void*>(indexOffset));
    RenderDevice::Instance().CountDrawCall();
    ++TheState().lastDrawCommands;
}

void DrawData(State& state, const ImDrawData& data)
{
    RenderDevice& device = RenderDevice::Instance();
    // Returning here leaves the command count at the 0 that EndFrame has just set.
    if (!device.HasContext() || data.TotalVtxCount == 0) {
        return;
    }
    ShaderProgram* program = OverlayProgram(state);
    if (program == nullptr || program->program == 0) {
        return;
    }
    const int width = Screen::Width();
    const int height = Screen::Height();
    device.SetTarget(nullptr, width, height);
    device.UseProgram(program->program);
    device.SetBlend(true, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    device.SetDepth(false, false);
    device.SetCull(0);
    const ImVec2 origin = data.DisplayPos;
    // Bottom and top are swapped so that y runs downwards: with the origin at 0 and a height of
    // 720, y = 0 maps to +1 and y = 720 to -1.
    const glm::mat4 projection =
        glm::ortho(origin.x, origin.x + data.DisplaySize.x, origin.y + data.DisplaySize.y, origin.y, -1.0f, 1.0f);
    glUniformMatrix4fv(UniformLocation(*program, "uViewProjection"), 1, GL_FALSE, glm::value_ptr(projection));
    glUniform1i(UniformLocation(*program, "_MainTex"), 0);
    EnsureBuffers(state.gpu);
    glBindVertexArray(state.gpu.vao);
    // The vertex array does not remember this binding, and the glBufferData calls below write to
    // whatever buffer is bound.
    glBindBuffer(GL_ARRAY_BUFFER, state.gpu.vertices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, state.gpu.indices);
    glEnable(GL_SCISSOR_TEST);
    for (int i = 0; i < data.CmdListsCount; ++i) {
        const ImDrawList& list = *data.CmdLists[i];
        // Each list replaces the contents of the same two buffers. Draws already issued keep the
        // data they were given, so lists need no buffers of their own.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.VtxBuffer.Size) * sizeof(ImDrawVert),
                     list.VtxBuffer.Data, GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.IdxBuffer.Size) * sizeof(ImDrawIdx),
                     list.IdxBuffer.Data, GL_STREAM_DRAW);
        for (const ImDrawCmd& command : list.CmdBuffer) {
            // Callback entries carry no geometry to draw and are skipped without being called.
            if (command.UserCallback != nullptr) {
                continue;
            }
            DrawCommand(command, data, height);
        }
    }
    // Left on, the last command's clip would cut whatever is drawn next.
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
}

void EndFrame()
{
    State& state = TheState();
    // No frame is open if the begin step has not run since the last close.
    if (!state.inFrame) {
        return;
    }
    state.inFrame = false;
    ImGui::PopFont();
    ImGui::Render();
    // Reset before DrawData, which may return early and must not leave the count of an older
    // frame.
    state.lastDrawCommands = 0;
    DrawData(state, *ImGui::GetDrawData());
}

} // namespace

void DebugGui::Acquire()
{
    State& state = TheState();
    // Only the step from 0 to 1 holders installs anything; a second hold just raises the count to
    // 2.
    if (state.holders++ > 0) {
        return;
    }
    EnsureContext(state);
    World& world = World::Instance();
    // Drawing ran before: the overlay frame opens after the scene's draw and closes in the debug pass.
    state.beginSystem = world.AddSystem(FramePhase::Draw, BeginFrame, "debug overlays: begin");
    state.endSystem = world.AddSystem(FramePhase::DebugGui, EndFrame, "debug overlays: draw");
}

void DebugGui::Release()
{
    State& state = TheState();
    // A release without a hold is ignored, so the count never falls below 0.
    if (state.holders == 0 || --state.holders > 0) {
        return;
    }
    World& world = World::Instance();
    world.RemoveSystem(state.beginSystem);
    world.RemoveSystem(state.endSystem);
    // The closing step has just been removed, so a frame still open is ended here and its contents
    // are discarded undrawn.
    if (state.inFrame) {
        ImGui::PopFont();
        ImGui::EndFrame();
        state.inFrame = false;
    }
}

int DebugGui::Holders()
{
    return TheState().holders;
}

void DebugGui::RequireGlyphs(std::string_view utf8)
{
    State& state = TheState();
    const std::string text(utf8);
    ImFontGlyphRangesBuilder wanted;
    wanted.AddText(text.c_str());
    ImVector<ImWchar> ranges;
    wanted.BuildRanges(&ranges);
    bool missing = false;
    // The ranges are pairs of first and last character ending in a zero: "ABD" gives 65, 66, 68,
    // 68, 0. The counter is wider than a 16-bit ImWchar, so a range ending at 65535 still
    // terminates.
    for (int i = 0; i + 1 < ranges.Size && ranges[i] != 0; i += 2) {
        for (unsigned c = ranges[i]; c <= ranges[i + 1]; ++c) {
            const bool known =
                state.textFont != nullptr && state.textFont->FindGlyphNoFallback(static_cast<ImWchar>(c));
            // A character the font file lacks stays unknown even after a rebuild. Text already
            // recorded is therefore not counted as missing, or repeating the request would rebuild
            // the atlas each time.
            if (!known && state.extraGlyphs.find(text) == std::string::npos) {
                missing = true;
            }
        }
    }
    if (!missing) {
        return;
    }
    state.extraGlyphs += text;
    // Without a context the text is only stored; EnsureContext picks it up when it first adds the
    // fonts.
    state.fontsStale = state.context != nullptr;
}

bool DebugGui::InFrame()
{
    return TheState().inFrame;
}

ImFont* DebugGui::TextFont()
{
    return TheState().textFont;
}

ImFont* DebugGui::LargeFont()
{
    return TheState().largeFont;
}

int DebugGui::LastDrawCommands()
{
    return TheState().lastDrawCommands;
}

void DebugGui::Shutdown()
{
    State& state = TheState();
    if (state.context == nullptr) {
        return;
    }
    // The open frame is closed while its context still exists.
    if (state.inFrame) {
        ImGui::PopFont();
        ImGui::EndFrame();
    }
    ImGui::DestroyContext(state.context);
    // Also clears the hold count and the requested glyphs, so the next Acquire counts as the first
    // and builds everything anew.
    state = State{};
}

} // namespace Engine
