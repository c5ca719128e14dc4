/*
 * Holds two text effects that work through the text's rebuild cycle. For the typewriter,
 * BeginAnimation only raises a flag and marks the text dirty; the rebuild that follows calls
 * ModifyMesh, which starts the tween and fades the glyph vertices. Each tween value is stored as
 * progress and marks the text dirty again, so the next rebuild draws it, and the end is passed on
 * by a flag that Update turns into the event. The alpha updater instead listens for dirtied
 * vertices and rewrites the colour tags in the content.
 */
#include "ui/gradual_type_writer.h"

#include "engine/base/utf8.h"
#include "engine/canvas/text.h"
#include "engine/canvas/ui_rebuild_queue.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace UI {

namespace {

/// Where the tag starting at `open` ends (one past its '>'); npos when it never closes on its line.
std::size_t TagEnd(std::string_view text, std::size_t open)
{
    for (std::size_t i = open + 1; i < text.size(); ++i) {
        if (text[i] == '>') {
            return i + 1;
        }
        if (text[i] == '\n') {
            return std::string_view::npos;
        }
    }
    return std::string_view::npos;
}

} // namespace

// Anything between '<' and a '>' on the same line counts as a tag, known or not. "<b>Hi</b>" gives
// 2, while "a<b" gives 3 because its '<' never closes and is kept as text.
int GradualTypeWriter::CountWithoutTags(std::string_view text)
{
    std::string plain;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            if (const std::size_t end = TagEnd(text, i); end != std::string_view::npos) {
                i = end;
                continue;
            }
        }
        plain.push_back(text[i]);
        ++i;
    }
    // Counted in code points, not bytes, so a character of several UTF-8 bytes takes the time of
    // one.
    return static_cast<int>(Engine::Utf8::CodePointCount(plain));
}

Engine::Handle<Engine::Text> GradualTypeWriter::TextComponent()
{
    if (!m_Text) {
        m_Text = GetNode().GetComponent<Engine::Text>();
    }
    return m_Text;
}

void GradualTypeWriter::Awake()
{
    m_TextTweenRunner.Init(Engine::Handle<Engine::Component>(this));
}

void GradualTypeWriter::OnEnable()
{
    Engine::MeshModifier::OnEnable();
    if (StartAnimOnEnable()) {
        BeginAnimation();
    } else {
        m_CurrentDistance = -FadeAreaDistance();
        m_TotalWidth = -1.0f;
    }
}

void GradualTypeWriter::OnDisable()
{
    Engine::MeshModifier::OnDisable();
    // A reveal that was requested but not yet picked up by a rebuild is dropped.
    m_NeedAnimation = false;
}

void GradualTypeWriter::Update()
{
    if (m_NeedCallbackFinish) {
        // Cleared before firing, so a handler may begin a new reveal without the old finish being
        // raised again.
        m_NeedCallbackFinish = false;
        m_OnAnimationFinish.Fire();
    }
}

void GradualTypeWriter::BeginAnimation()
{
    m_CurrentDistance = -FadeAreaDistance();
    // A negative width means "not measured yet"; ApplyReveal measures it at the next rebuild.
    m_TotalWidth = -1.0f;
    m_NeedAnimation = true;
    // A finish still waiting from an earlier reveal is dropped, so it cannot be taken for the end
    // of this one.
    m_NeedCallbackFinish = false;
    MarkDirty();
}

void GradualTypeWriter::StopAnimation()
{
    // Progress is left alone, so later rebuilds draw the same partly revealed text.
    m_NeedAnimation = false;
    m_NeedCallbackFinish = false;
    m_TextTweenRunner.StopTween();
}

void GradualTypeWriter::PauseAnimation()
{
    m_TextTweenRunner.PauseTween();
}

void GradualTypeWriter::ContinueAnimation()
{
    m_TextTweenRunner.ContinueTween();
}

void GradualTypeWriter::MarkDirty()
{
    if (const auto text = TextComponent()) {
        text->SetVerticesDirty();
    }
}

void GradualTypeWriter::ModifyMesh(Engine::MeshBuilder& mesh)
{
    if (!GetNode().ActiveInHierarchy() || !Enabled()) {
        return;
    }
    if (m_NeedAnimation) {
        // Each request starts one tween. The rebuilds that the tween itself causes come through
        // here too and must not start it over.
        m_NeedAnimation = false;
        StartReveal();
    }
    ApplyReveal(mesh);
}

void GradualTypeWriter::StartReveal()
{
    const auto text = TextComponent();
    if (!text || text->Content().empty()) {
        return;
    }
    int count = 0;
    if (text->RichText()) {
        count = CountWithoutTags(text->Content());
    } else {
        count = text->Generator().VisibleCount();
        // A generator that reports no visible characters is not trusted for the timing; the code
        // points of the content stand in.
        if (count < 1) {
            count = static_cast<int>(Engine::Utf8::CodePointCount(text->Content()));
        }
    }
    // Twenty characters at 0.05 s each take one second.
    const float duration = static_cast<float>(count) * SecondPerCharacter();
    if (duration <= 0.0f) {
        // Nothing to reveal over time: the whole text shows at once instead of staying hidden.
        m_TextTweenRunner.StopTween();
        // Progress 1 puts the front one unit past the total width, so no vertex is faded. No
        // finish flag is set on this path.
        m_CurrentDistance = 1.0f;
        return;
    }
    const Engine::Handle<GradualTypeWriter> self(this);
    RoutineTween::FloatTween tween;
    tween.m_StartValue = 0.0f;
    tween.m_TargetValue = 1.0f;
    tween.m_Duration = duration;
    tween.m_IgnoreTimeScale = IgnoreTimeScale();
    tween.m_Target = [self](float value) {
        // The tween may outlive the component, so the handle is tested before each use.
        if (!self) {
            return;
        }
        self->m_CurrentDistance = value;
        // A value that arrives during a graphics rebuild does not mark the text dirty again. When
        // it comes from within StartReveal, the ApplyReveal call that follows in ModifyMesh
        // already uses it.
        if (!Engine::UiRebuildQueue::IsRebuildingGraphics()) {
            self->MarkDirty();
        }
    };
    tween.m_OnFinish = [self] {
        if (self) {
            self->m_NeedCallbackFinish = true;
        }
    };
    m_TextTweenRunner.StartTween(std::move(tween));
}

void GradualTypeWriter::ApplyReveal(Engine::MeshBuilder& mesh)
{
    const auto text = TextComponent();
    if (!text) {
        return;
    }
    const Engine::TextGenerator& generator = text->Generator();
    // Only a mesh of exactly the glyph quads is ours to edit.
    if (generator.VertexCount() != mesh.VertexCount() || mesh.VertexCount() == 0) {
        return;
    }
    std::vector<Engine::UiVertex>& vertices = mesh.Vertices();
    // Measured once and kept for the whole reveal, until BeginAnimation or OnEnable resets it.
    if (m_TotalWidth < 0.0f) {
        m_TotalWidth = TotalVisibleWidth(generator, vertices);
    }
    const float progress = m_CurrentDistance;
    // The small square term carries the front past the last glyph. For a width of 300, progress 0
    // gives 0, 0.5 gives 150.25 and 1 gives 301, so a vertex at 300 ends up fully shown.
    const float front = (progress + m_TotalWidth) * progress;
    FadeVertices(generator, vertices, front, front + FadeAreaDistance(), FadeAreaDistance());
}

namespace {

/// Quads of line `line` run from its first character to the one before the next line's first.
int LineEnd(const std::vector<Engine::TextLine>& lines, std::size_t line, int quadCount)
{
    return line + 1 < lines.size() ? std::min(lines[line + 1].startCharIdx, quadCount) : quadCount;
}

std::pair<float, float> LineRange(const std::vector<Engine::TextLine>& lines, std::size_t line,
                                  const std::vector<Engine::UiVertex>& vertices)
{
    const int quadCount = static_cast<int>(vertices.size() / 4);
    // Starting from opposite extremes lets the first vertex set both bounds, but a line without
    // quads returns them as they are.
    float low = std::numeric_limits<float>::max();
    float high = -std::numeric_limits<float>::max();
    for (int quad = lines[line].startCharIdx; quad < LineEnd(lines, line, quadCount); ++quad) {
        for (int corner = 0; corner < 4; ++corner) {
            const float x = vertices[static_cast<std::size_t>(quad) * 4 + corner].position.x;
            low = std::min(low, x);
            high = std::max(high, x);
        }
    }
    return {low, high};
}

} // namespace

float GradualTypeWriter::TotalVisibleWidth(const Engine::TextGenerator& generator,
                                           const std::vector<Engine::UiVertex>& vertices)
{
    const auto& lines = generator.Lines();
    const int quadCount = static_cast<int>(vertices.size() / 4);
    float total = 0.0f;
    for (std::size_t line = 0; line < lines.size(); ++line) {
        // Lines without quads are left out, since their untouched bounds would ruin the sum.
        if (lines[line].startCharIdx < LineEnd(lines, line, quadCount)) {
            const auto [low, high] = LineRange(lines, line, vertices);
            total += high - low;
        }
    }
    return total;
}

void GradualTypeWriter::FadeVertices(const Engine::TextGenerator& generator, std::vector<Engine::UiVertex>& vertices,
                                     float front, float fadeEnd, float fadeWidth)
{
    const auto& lines = generator.Lines();
    const int quadCount = static_cast<int>(vertices.size() / 4);
    float offset = 0.0f;
    float lineMin = 0.0f;
    float previousWidth = 0.0f;
    std::size_t nextLine = 0;
    for (int quad = 0; quad < quadCount; ++quad) {
        if (nextLine < lines.size() && quad == lines[nextLine].startCharIdx) {
            offset += previousWidth;
            const auto [low, high] = LineRange(lines, nextLine, vertices);
            lineMin = low;
            previousWidth = high - low;
            ++nextLine;
        }
        for (int corner = 0; corner < 4; ++corner) {
            Engine::UiVertex& vertex = vertices[static_cast<std::size_t>(quad) * 4 + corner];
            const float c = offset + (vertex.position.x - lineMin);
            if (c < front) {
                continue;
            }
            if (c < fadeEnd) {
                // With the front at 100 and a fade width of 50, a vertex at 125 gets factor 0.5,
                // so an alpha of 200 becomes 100. Scaling keeps the transparency the vertex
                // already had.
                const float factor = 1.0f - (c - front) / fadeWidth;
                if (factor < 1.0f) {
                    vertex.color.w = static_cast<std::uint8_t>(factor * static_cast<float>(vertex.color.w));
                }
            } else {
                vertex.color.w = 0;
            }
        }
    }
}

} // namespace UI

// Rich-text alpha.

const std::regex RichTextAlphaUpdater::RichColorReg("<color=#([a-f0-9]*?)>", std::regex::icase);

// With alpha 0.5 the value is 127, or 7f, so both "<color=#FF0000>" and "<color=#FF0000FF>" become
// "<color=#FF00007f>". Running it again with the same alpha changes nothing.
std::string RichTextAlphaUpdater::WithAlpha(std::string_view text, float alpha)
{
    const int value = std::clamp(static_cast<int>(alpha * static_cast<float>(ColorMax)), 0, ColorMax);
    const std::string digits = fmt::format("{:02x}", value);
    std::string result;
    const char* rest = text.data();
    const char* const end = text.data() + text.size();
    for (std::cregex_iterator match(text.data(), end, RichColorReg), none; match != none; ++match) {
        const std::csub_match& hex = (*match)[1];
        result.append(rest, hex.first);
        const auto count = static_cast<std::size_t>(hex.length());
        // Tags with another number of digits pass through unchanged.
        if (count == 8 || count == 6) {
            result.append(hex.first, 6);
            result += digits;
        } else {
            result.append(hex.first, hex.second);
        }
        // Both branches stop at the end of the digits, so the closing bracket is put back here.
        result.push_back('>');
        rest = (*match)[0].second;
    }
    result.append(rest, end);
    return result;
}

void RichTextAlphaUpdater::OnEnable()
{
    if (!Txt) {
        Txt = GetNode().GetComponent<Engine::Text>();
    }
    if (!Txt) {
        return;
    }
    // Bound once and kept, so OnDisable removes the same slot that was added and enabling again
    // reuses it.
    if (!mCallback) {
        mCallback = Engine::Signal<>::Slot::Bind(Engine::Handle<RichTextAlphaUpdater>(this),
                                                 &RichTextAlphaUpdater::OnVerticesDirty);
    }
    Txt->VerticesDirtied().Add(mCallback);
}

void RichTextAlphaUpdater::OnDisable()
{
    if (Txt && mCallback) {
        Txt->VerticesDirtied().Remove(mCallback);
    }
}

void RichTextAlphaUpdater::OnVerticesDirty()
{
    if (!Txt) {
        return;
    }
    // Equal content is not set again, so the notification that this change raises ends here.
    Txt->SetContent(WithAlpha(Txt->Content(), Txt->Color().w));
}
