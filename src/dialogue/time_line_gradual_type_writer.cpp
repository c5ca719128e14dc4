/*
 * Turns one fraction into a moving fade edge over a text's glyph quads. The fraction comes from
 * Update, which counts its own seconds, or from a caller of UpdateMeshByPercentage; either way it
 * lands in mCurrentDistance and marks the text dirty, and ModifyMesh applies it at the next mesh
 * rebuild. mTotalWidth keeps the summed line widths for one reveal, a negative value meaning not
 * measured yet. A new text needs SetIsFinish(false) first, since a finished reveal ignores further
 * fractions.
 */
#include "dialogue/time_line_gradual_type_writer.h"

#include "engine/canvas/text.h"
#include "engine/canvas/ui_rebuild_queue.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "timeline/timeline_utility.h"
#include "ui/gradual_type_writer.h"

#include <algorithm>
#include <cmath>

namespace {

/// Below this a fraction reveals nothing, not even the soft edge.
constexpr float ZeroFraction = 0.0001f;

} // namespace

Engine::Handle<Engine::Text> TimeLineGradualTypeWriter::Text()
{
    if (!m_Text) {
        m_Text = GetNode().GetComponent<Engine::Text>();
    }
    return m_Text;
}

void TimeLineGradualTypeWriter::SetIsFinish(bool finish)
{
    mIsFinish = finish;
    // The fraction becomes 1 for false as well, so UIDialog::StartTypeWriter relies on the later
    // OnEnable to set it back.
    mCurrentDistance = 1.0f;
    MarkDirty();
}

void TimeLineGradualTypeWriter::OnEnable()
{
    Engine::MeshModifier::OnEnable();
    mCurrentDistance = 0.0f;
    m_deltaTime = 0.0f;
    if (m_StartAnimOnEnable) {
        BeginAnimation();
    } else {
        mCurrentDistance = -m_FadeAreaDistance;
        mTotalWidth = -1.0f;
    }
}

void TimeLineGradualTypeWriter::OnDisable()
{
    Engine::MeshModifier::OnDisable();
    m_NeedAnimation = false;
}

void TimeLineGradualTypeWriter::Update()
{
    if (m_isPlayInTimeLine) {
        return;
    }
    m_deltaTime += Engine::World::Instance().GetClock().DeltaTime();
    // Half a second of the two gives 0.25; the cap makes the last step exactly 1.
    UpdateMeshByPercentage(std::min(m_deltaTime / TotalTime, 1.0f));
}

void TimeLineGradualTypeWriter::BeginAnimation()
{
    // With a fade of 10 the fraction waits at -10; for a width of 200 ModifyMesh then gets a front
    // of (-10 + 200) * -10 = -1900, far left of the text, until a rebuild or the clock replaces
    // it.
    mCurrentDistance = -m_FadeAreaDistance;
    mTotalWidth = -1.0f;
    m_NeedAnimation = true;
    m_NeedCallbackFinish = false;
    MarkDirty();
}

void TimeLineGradualTypeWriter::UpdateMeshByPercentage(float percentage)
{
    if (mIsFinish) {
        mCurrentDistance = 1.0f;
        return;
    }
    // The clock calls every frame: an unmoved fraction asks for no rebuild.
    if (percentage != mCurrentDistance) {
        CallbackOnChangeFadePos(percentage);
    }
    if (percentage >= 1.0f || TimelineUtility::Approximately(percentage, 1.0f)) {
        // The flag is set before the event fires, so a listener may call SetIsFinish(false) for a
        // new text without having it undone here.
        mIsFinish = true;
        mCurrentDistance = 1.0f;
        m_OnAnimationFinish.Fire();
    }
}

void TimeLineGradualTypeWriter::StopAnimation()
{
    m_NeedAnimation = false;
    m_NeedCallbackFinish = false;
}

void TimeLineGradualTypeWriter::CheckNeedToCallbackFinish()
{
    if (m_NeedCallbackFinish) {
        m_NeedCallbackFinish = false;
        m_OnAnimationFinish.Fire();
    }
}

void TimeLineGradualTypeWriter::CallbackOnChangeFadePos(float position)
{
    mCurrentDistance = position;
    if (!Engine::UiRebuildQueue::IsRebuildingGraphics()) {
        MarkDirty();
    }
}

void TimeLineGradualTypeWriter::MarkDirty()
{
    if (const auto text = Text()) {
        text->SetVerticesDirty();
    }
}

void TimeLineGradualTypeWriter::ModifyMesh(Engine::MeshBuilder& mesh)
{
    if (!GetNode().ActiveInHierarchy() || !Enabled()) {
        return;
    }
    const auto text = Text();
    if (!text) {
        return;
    }
    if (m_NeedAnimation) {
        if (!text->Content().empty()) {
            mCurrentDistance = 0.0f;
        }
        m_NeedAnimation = false;
    }
    // A finished reveal shows its text whole, also a text given to it after it finished.
    if (mIsFinish) {
        mCurrentDistance = 1.0f;
    }
    const Engine::TextGenerator& generator = text->Generator();
    // Our text mesh is exactly the generator's glyph quads (no extra end quad): only such a mesh is edited.
    if (generator.VertexCount() != mesh.VertexCount() || mesh.VertexCount() == 0) {
        return;
    }
    std::vector<Engine::UiVertex>& vertices = mesh.Vertices();
    if (mTotalWidth < 0.0f) {
        mTotalWidth = CalcTotalVisiableCharacterWidth(vertices);
    }
    const float fraction = mCurrentDistance;
    // With a width of 200 and a fade of 10, fraction 0.5 puts the front at 200.5 * 0.5 = 100.25
    // and the fade end at 110.25. Adding the fraction to the width carries the front to 201 at
    // fraction 1, just past the full width.
    const float front = (fraction + mTotalWidth) * fraction;
    const float fadeEnd = std::fabs(fraction) > ZeroFraction ? front + m_FadeAreaDistance : 0.0f;
    UI::GradualTypeWriter::FadeVertices(generator, vertices, front, fadeEnd, m_FadeAreaDistance);
}

float TimeLineGradualTypeWriter::CalcTotalVisiableCharacterWidth(const std::vector<Engine::UiVertex>& vertices)
{
    const auto text = Text();
    if (!text) {
        return 0.0f;
    }
    const std::vector<Engine::TextLine>& lines = text->Generator().Lines();
    float total = 0.0f;
    for (std::size_t line = 0; line < lines.size(); ++line) {
        const int first = lines[line].startCharIdx;
        const int last = GetLineCharEndIndex(static_cast<int>(line), lines, vertices);
        // Lines starting at characters 0 and 12 in a mesh of 20 give 0 to 11 and 12 to 19. In a
        // mesh of 8 characters the second line would run from 12 to 7, so it is left out.
        if (first <= last) {
            const auto [low, high] = FindLineMinMaxX(first * 4, last, vertices);
            total += high - low;
        }
    }
    return total;
}

int TimeLineGradualTypeWriter::GetLineCharEndIndex(int lineIndex, const std::vector<Engine::TextLine>& lines,
                                                   const std::vector<Engine::UiVertex>& vertices)
{
    if (lineIndex < 0) {
        return -1;
    }
    const int lastOfMesh = static_cast<int>(vertices.size() / 4) - 1;
    const auto next = static_cast<std::size_t>(lineIndex) + 1;
    return next < lines.size() ? std::min(lines[next].startCharIdx - 1, lastOfMesh) : lastOfMesh;
}

std::pair<float, float> TimeLineGradualTypeWriter::FindLineMinMaxX(int firstVertex, int lastChar,
                                                                   const std::vector<Engine::UiVertex>& vertices)
{
    std::pair<float, float> range{0.0f, 0.0f};
    bool any = false;
    for (int vertex = std::max(firstVertex, 0); vertex / 4 <= lastChar && vertex < static_cast<int>(vertices.size());
         ++vertex) {
        const float x = vertices[static_cast<std::size_t>(vertex)].position.x;
        // The first x seeds both ends: starting from 0 would measure a line lying between 50 and
        // 90 as 90 wide instead of 40.
        range = any ? std::pair{std::min(range.first, x), std::max(range.second, x)} : std::pair{x, x};
        any = true;
    }
    return range;
}
