#pragma once

#include "engine/render/mesh.h"
#include "ui/tween/tweener.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <memory>
#include <vector>

/// Offsets (x, y) and scales (z, w) the texture coordinates of the node's mesh from the ones it had when the
/// component was made. Without a mesh it removes itself.
class TweenUV : public Tweener {
public:
    glm::vec4 from{1.0f};
    glm::vec4 to{1.0f};

protected:
    void Awake() override;
    void OnUpdate(float eased, bool isFinished) override;

private:
    std::shared_ptr<Engine::Mesh> mMesh;
    std::vector<glm::vec2> mDefaults;
    std::vector<glm::vec2> mWorking;
};

/// Shows one tile of a sprite sheet of `X` columns and `Y` rows on the node's mesh: frame n of `PieceCount`, counted
/// from 1, left to right from the bottom row up.
class TweenTexture : public Tweener {
public:
    int X() const { return mX; }

    /// At least 1; also sets `PieceCount` to every tile.
    void SetX(int columns);

    int Y() const { return mY; }

    void SetY(int rows);

    int PieceCount() const { return mPieceCount; }

    /// Kept within 1 and X * Y.
    void SetPieceCount(int count);

    /// The frame shown last, -1 before the first.
    int Frame() const { return mFrame; }

protected:
    void OnUpdate(float eased, bool isFinished) override;

private:
    int mX = 1;
    int mY = 1;
    int mPieceCount = 1;
    int mFrame = -1;
    std::shared_ptr<Engine::Mesh> mMesh;
    std::vector<glm::vec2> mInitial;
    bool mLookedUp = false;
};

/// Colours every vertex of the node's mesh, the interpolation clamped.
class TweenColor : public Tweener {
public:
    glm::vec4 from{1.0f};
    glm::vec4 to{1.0f};

protected:
    void Awake() override;
    void OnUpdate(float eased, bool isFinished) override;

private:
    std::shared_ptr<Engine::Mesh> mMesh;
    std::vector<glm::vec4> mColours;
};
