/*
 * Animates texture coordinates and vertex colours by rewriting the arrays of a node's shared mesh
 * and then calling Changed() on it. The two UV tweens compute from a stored copy of the original
 * coordinates rather than from the last result, so steps do not add up.
 */
#include "ui/tween/tween_mesh.h"

#include "core/debug.h"
#include "engine/render/renderer.h"

#include <glm/common.hpp>

#include <algorithm>

namespace {

std::shared_ptr<Engine::Mesh> MeshOf(const Engine::Node& node)
{
    const Engine::Handle<Engine::MeshFilter> filter = node.GetComponent<Engine::MeshFilter>();
    return filter ? filter->mesh : nullptr;
}

} // namespace

// --- TweenUV ---

void TweenUV::Awake()
{
    Tweener::Awake();
    mMesh = MeshOf(GetNode());
    if (mMesh) {
        mDefaults = mMesh->uvs;
        return;
    }
    Debug::LogError("{}找不到MeshFilter，因此刪除這個component", GetNode().Name());
    Engine::Destroy(SelfAs<Engine::Component>());
}

void TweenUV::OnUpdate(float eased, bool /*isFinished*/)
{
    if (!mMesh) {
        return;
    }
    const glm::vec4 w = glm::mix(from, to, glm::clamp(eased, 0.0f, 1.0f));
    mWorking.resize(mDefaults.size());
    for (std::size_t i = 0; i < mDefaults.size(); ++i) {
        // With w = (0.5, 0, 0.5, 1), a u range of 0 to 1 lands on 0.5 to 1 and v stays as it was.
        mWorking[i] = glm::vec2(w.x + w.z * mDefaults[i].x, w.y + w.w * mDefaults[i].y);
    }
    mMesh->uvs = mWorking;
    mMesh->Changed();
}

// --- TweenTexture ---

void TweenTexture::SetX(int columns)
{
    mX = std::max(columns, 1);
    // Resets the piece count to the full grid, so a smaller count has to be set after both SetX
    // and SetY.
    mPieceCount = mX * mY;
}

void TweenTexture::SetY(int rows)
{
    mY = std::max(rows, 1);
    mPieceCount = mX * mY;
}

void TweenTexture::SetPieceCount(int count)
{
    mPieceCount = std::clamp(count, 1, mX * mY);
}

void TweenTexture::OnUpdate(float eased, bool /*isFinished*/)
{
    // Truncation gives each frame its span: with 4 pieces, eased 0 is frame 1, 0.5 is 2.5 and so
    // frame 2, and frame 4 appears once eased reaches 1.
    const int frame = static_cast<int>((1.0f - eased) + static_cast<float>(mPieceCount) * eased);
    if (frame == mFrame) {
        return;
    }
    mFrame = frame;
    if (!mLookedUp) {
        // Set before the search, so a node without a mesh is searched once.
        mLookedUp = true;
        mMesh = MeshOf(GetNode());
        if (mMesh) {
            mInitial = mMesh->uvs;
        }
    }
    if (!mMesh) {
        return;
    }
    // In a sheet of 4 by 2, frame 6 is tile 5: column 1, row 1, so u becomes u/4 + 0.25 and v
    // becomes v/2 + 0.5.
    const int tile = std::max(frame - 1, 0);
    const int tileColumn = tile % mX;
    const int tileRow = tile / mX;
    const float column = static_cast<float>(tileColumn);
    const float row = static_cast<float>(tileRow);
    const float columns = static_cast<float>(mX);
    const float rows = static_cast<float>(mY);
    std::vector<glm::vec2>& uvs = mMesh->uvs;
    uvs.resize(mInitial.size());
    for (std::size_t i = 0; i < mInitial.size(); ++i) {
        uvs[i] = glm::vec2(mInitial[i].x / columns + column / columns, mInitial[i].y / rows + row / rows);
    }
    mMesh->Changed();
}

// --- TweenColor ---

void TweenColor::Awake()
{
    Tweener::Awake();
    mMesh = MeshOf(GetNode());
    if (!mMesh) {
        return;
    }
    mColours = mMesh->colors;
    if (mColours.empty()) {
        // A mesh without colours gets one entry per vertex; OnUpdate fills this array and never
        // resizes it.
        mColours.assign(mMesh->positions.size(), glm::vec4(1.0f));
    }
}

void TweenColor::OnUpdate(float eased, bool /*isFinished*/)
{
    if (!mMesh) {
        return;
    }
    std::fill(mColours.begin(), mColours.end(), glm::mix(from, to, glm::clamp(eased, 0.0f, 1.0f)));
    mMesh->colors = mColours;
    mMesh->Changed();
}
