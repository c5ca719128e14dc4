/*
 * Generates low-poly characters with a skeleton, a skinned body, an optional talking face and
 * baked animation clips, all from a `FigureStyle`. `MakeRig` turns the style into joint positions,
 * `BuildBody` and `BuildFace` hang shapes on those joints, and `Clips` describes motion as
 * functions from time to `Pose`, which `Animate` samples into channels. `MakeFigure` joins the
 * results, and the `Joint` numbering links them: it serves as array index, as parent reference and
 * as node index in the model. Figures are built unscaled, facing -z with +x on their right, and
 * the style's scale is applied at the end.
 */
#include "figures.h"

#include "low_poly.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

namespace ArtGen {

namespace {

// The order matters: a parent must come before its children, since `MakeRig` sums positions in one
// pass. `JointNames` and `Parents` list their entries in the same order and must change together
// with this list.
enum Joint : int {
    Root,
    Hips,
    Spine,
    Chest,
    Neck,
    Head,
    UpperArmL,
    LowerArmL,
    HandL,
    UpperArmR,
    LowerArmR,
    HandR,
    UpperLegL,
    LowerLegL,
    FootL,
    UpperLegR,
    LowerLegR,
    FootR,
    JointCount
};

constexpr std::array<const char*, JointCount> JointNames{
    "Root",       "Hips",       "Spine",  "Chest",      "Neck",       "Head",   "UpperArm.L", "LowerArm.L", "Hand.L",
    "UpperArm.R", "LowerArm.R", "Hand.R", "UpperLeg.L", "LowerLeg.L", "Foot.L", "UpperLeg.R", "LowerLeg.R", "Foot.R"};

// -1 marks the root, which has no parent. The other entries are joints: the one at `HandL`, for
// example, is `LowerArmL`.
constexpr std::array<int, JointCount> Parents{-1,    Root,      Hips,      Spine, Chest,     Neck,
                                              Chest, UpperArmL, LowerArmL, Chest, UpperArmR, LowerArmR,
                                              Hips,  UpperLegL, LowerLegL, Hips,  UpperLegR, LowerLegR};

/// The rest skeleton of a style: each joint's offset from its parent.
struct Rig {
    // Relative to the parent joint; these become the node translations.
    std::array<glm::vec3, JointCount> offset{};
    // Relative to the figure's origin: the sum of the offsets up the chain, which suffices because
    // the rest skeleton has no rotations.
    std::array<glm::vec3, JointCount> global{};
    float hipsHeight = 0.0f;
};

Rig MakeRig(const FigureStyle& style)
{
    const float b = style.bulk;
    const float l = style.limbLength;
    Rig rig;
    // Adds up the leg so that the feet stay near the ground for any limb length: 0.04 down to the
    // thigh joint, 0.44 and 0.42 per unit of limb, and 0.06 left under the ankle. Changing a leg
    // offset below means changing this sum too.
    rig.hipsHeight = style.blob ? 0.3f : 0.04f + 0.86f * l + 0.06f;
    rig.offset[Root] = {0, 0, 0};
    rig.offset[Hips] = {0, rig.hipsHeight, 0};
    rig.offset[Spine] = {0, 0.12f, 0};
    rig.offset[Chest] = {0, 0.22f, 0};
    rig.offset[Neck] = {0, 0.24f, 0};
    rig.offset[Head] = {0, 0.08f, 0};
    rig.offset[UpperArmL] = {-0.22f * b, 0.17f, 0};
    rig.offset[LowerArmL] = {0, -0.28f * l, 0};
    rig.offset[HandL] = {0, -0.26f * l, 0};
    rig.offset[UpperArmR] = {0.22f * b, 0.17f, 0};
    rig.offset[LowerArmR] = {0, -0.28f * l, 0};
    rig.offset[HandR] = {0, -0.26f * l, 0};
    rig.offset[UpperLegL] = {-0.1f * b, -0.04f, 0};
    rig.offset[LowerLegL] = {0, -0.44f * l, 0};
    rig.offset[FootL] = {0, -0.42f * l, 0};
    rig.offset[UpperLegR] = {0.1f * b, -0.04f, 0};
    rig.offset[LowerLegR] = {0, -0.44f * l, 0};
    rig.offset[FootR] = {0, -0.42f * l, 0};
    for (int j = 0; j < JointCount; ++j) {
        // Reads the parent's position computed earlier in this loop.
        rig.global[j] = rig.offset[j] + (Parents[j] >= 0 ? rig.global[Parents[j]] : glm::vec3(0.0f));
    }
    return rig;
}

// The product applies the z turn first, then x, then y. A positive x angle tips an upright bone
// backwards (+z) but swings a hanging one forwards (-z), so the same sign leans the spine back and
// lifts an arm or leg to the front.
glm::quat Turn(float xDegrees, float yDegrees = 0.0f, float zDegrees = 0.0f)
{
    return glm::angleAxis(glm::radians(yDegrees), glm::vec3(0, 1, 0)) *
           glm::angleAxis(glm::radians(xDegrees), glm::vec3(1, 0, 0)) *
           glm::angleAxis(glm::radians(zDegrees), glm::vec3(0, 0, 1));
}

/// Parts placed relative to a joint of the rig.
class Body {
public:
    // Keeps a reference, so the rig must outlive the body.
    Body(const Rig& rig) : mRig(rig) {}

    // Gives a place in the rest pose, in the figure's own space, and ties it to the joint that
    // will move it. The offset is not rotated by `turn`; a caller who wants that rotates it first,
    // as `AddWeapon` does.
    Place At(int joint, glm::vec3 offset, glm::quat turn = glm::quat(1, 0, 0, 0)) const
    {
        return {mRig.global[joint] + offset, turn, joint};
    }

    LowPoly mesh;

private:
    const Rig& mRig;
};

// Weapon sizes ignore bulk and limb length, so a sword is equally long for a thin and a heavy
// figure before scaling.
void AddWeapon(Body& body, const FigureStyle& style)
{
    const glm::vec4 gear = Hex(style.gear);
    const glm::vec4 wood = Hex(0x7A5230);
    const glm::vec4 trim = Hex(style.trim);
    const glm::vec4 accent = Hex(style.accent);
    // Held in the right hand, pointing forward (-z) and a little up.
    const glm::quat aim = Turn(-80.0f);
    // Converts a distance along the weapon's axis into an offset from the hand, with zero at the
    // grip 0.05 below the joint. `along(0.45f)` comes to about (0, 0.028, -0.443). Parts using it
    // with `aim` line up on one straight shaft.
    const auto along = [&](float distance) { return aim * glm::vec3(0, distance, 0) + glm::vec3(0, -0.05f, 0); };
    switch (style.weapon) {
    case Weapon::Sword:
        body.mesh.Prism(body.At(HandR, along(0.0f), aim), 0.022f, 0.022f, 0.14f, 6, Hex(0x3B2A1E));
        body.mesh.Box(body.At(HandR, along(0.09f), aim), {0.2f, 0.035f, 0.05f}, trim);
        // The blade is 0.7 long and centred at 0.45, so it runs from 0.1 to 0.8 and begins at the
        // guard.
        body.mesh.Taper(body.At(HandR, along(0.45f), aim), {0.07f, 0.02f}, {0.02f, 0.012f}, 0.7f, gear);
        break;
    case Weapon::Staff:
        body.mesh.Prism(body.At(HandR, along(0.2f), aim), 0.028f, 0.024f, 1.3f, 6, wood);
        body.mesh.Gem(body.At(HandR, along(0.9f), aim), glm::vec3(0.09f), accent);
        body.mesh.Prism(body.At(HandR, along(0.82f), aim), 0.05f, 0.02f, 0.08f, 6, trim);
        break;
    case Weapon::Spear:
        body.mesh.Prism(body.At(HandR, along(0.25f), aim), 0.022f, 0.022f, 1.5f, 6, wood);
        body.mesh.Prism(body.At(HandR, along(1.1f), aim), 0.05f, 0.0f, 0.24f, 4, gear);
        body.mesh.Box(body.At(HandR, along(0.96f), aim), {0.08f, 0.03f, 0.03f}, accent);
        break;
    case Weapon::Mace:
        body.mesh.Prism(body.At(HandR, along(0.15f), aim), 0.025f, 0.025f, 0.55f, 6, wood);
        body.mesh.Gem(body.At(HandR, along(0.48f), aim), glm::vec3(0.1f), gear);
        body.mesh.Box(body.At(HandR, along(0.48f), aim), {0.26f, 0.04f, 0.04f}, gear);
        break;
    case Weapon::Club:
        body.mesh.Taper(body.At(HandR, along(0.3f), aim), {0.05f, 0.05f}, {0.13f, 0.13f}, 0.65f, wood);
        break;
    case Weapon::Fists:
        // Fists hang straight below both hands and need no `aim`.
        body.mesh.Gem(body.At(HandL, {0, -0.08f, 0}), glm::vec3(0.16f, 0.14f, 0.16f), Hex(style.body));
        body.mesh.Gem(body.At(HandR, {0, -0.08f, 0}), glm::vec3(0.16f, 0.14f, 0.16f), Hex(style.body));
        break;
    case Weapon::None:
        break;
    }
    // Tested apart from the weapon, so any weapon can be combined with a shield.
    if (style.shield) {
        // Turns the prism's upright axis to point left (-x), so the disc faces away from the arm;
        // the boss sits 0.03 further out to stand proud of it.
        const glm::quat face = Turn(0.0f, 0.0f, 90.0f);
        body.mesh.Prism(body.At(LowerArmL, {-0.07f, -0.12f, 0}, face), 0.24f, 0.24f, 0.04f, 8, Hex(style.body));
        body.mesh.Prism(body.At(LowerArmL, {-0.1f, -0.12f, 0}, face), 0.08f, 0.05f, 0.04f, 8, trim);
    }
}

// Everything here is tied to the head joint and follows its nods. The sizes are fixed, because the
// head itself does not grow with bulk either.
void AddHeadwear(Body& body, const FigureStyle& style)
{
    const glm::vec4 gear = Hex(style.gear);
    const glm::vec4 accent = Hex(style.accent);
    switch (style.head) {
    case Headwear::Helmet:
        body.mesh.Taper(body.At(Head, {0, 0.2f, 0.01f}), {0.27f, 0.28f}, {0.2f, 0.22f}, 0.16f, gear);
        body.mesh.Box(body.At(Head, {0, 0.2f, -0.13f}), {0.05f, 0.16f, 0.03f}, gear);
        body.mesh.Taper(body.At(Head, {0, 0.34f, 0.04f}), {0.04f, 0.18f}, {0.03f, 0.1f}, 0.12f, accent);
        break;
    case Headwear::PointedHat:
        body.mesh.Prism(body.At(Head, {0, 0.23f, 0}), 0.26f, 0.24f, 0.03f, 10, Hex(style.body));
        body.mesh.Prism(body.At(Head, {0, 0.42f, 0.04f}, Turn(12.0f)), 0.15f, 0.0f, 0.4f, 8, Hex(style.body));
        body.mesh.Prism(body.At(Head, {0, 0.26f, 0}), 0.155f, 0.15f, 0.04f, 10, Hex(style.trim));
        break;
    case Headwear::Hood:
        body.mesh.Gem(body.At(Head, {0, 0.15f, 0.03f}), glm::vec3(0.16f, 0.17f, 0.16f), Hex(style.body));
        break;
    case Headwear::Horns:
        // A positive z turn tips the upright axis towards -x, so opposite signs make the two horns
        // lean outwards. The ears below use the same rule with 75 degrees, which lays them almost
        // flat.
        body.mesh.Prism(body.At(Head, {-0.11f, 0.24f, 0}, Turn(0, 0, 35.0f)), 0.035f, 0.0f, 0.18f, 5, gear);
        body.mesh.Prism(body.At(Head, {0.11f, 0.24f, 0}, Turn(0, 0, -35.0f)), 0.035f, 0.0f, 0.18f, 5, gear);
        break;
    case Headwear::Ears:
        body.mesh.Taper(body.At(Head, {-0.2f, 0.16f, 0}, Turn(0, 0, 75.0f)), {0.11f, 0.03f}, {0.0f, 0.015f}, 0.24f,
                        Hex(style.skin));
        body.mesh.Taper(body.At(Head, {0.2f, 0.16f, 0}, Turn(0, 0, -75.0f)), {0.11f, 0.03f}, {0.0f, 0.015f}, 0.24f,
                        Hex(style.skin));
        break;
    case Headwear::Crown:
        body.mesh.Prism(body.At(Head, {0, 0.27f, 0}), 0.13f, 0.14f, 0.06f, 8, gear);
        for (int i = 0; i < 5; ++i) {
            // Five points, 72 degrees apart, on a circle of radius 0.12 just inside the band.
            const float a = glm::two_pi<float>() * static_cast<float>(i) / 5.0f;
            body.mesh.Prism(body.At(Head, {0.12f * std::cos(a), 0.33f, 0.12f * std::sin(a)}), 0.025f, 0.0f, 0.08f, 4,
                            gear);
        }
        body.mesh.Gem(body.At(Head, {0, 0.29f, -0.14f}), glm::vec3(0.03f), accent);
        break;
    case Headwear::None:
        // Without headwear the head still gets a cap of the trim colour, in the place of hair.
        body.mesh.Gem(body.At(Head, {0, 0.17f, 0.02f}), glm::vec3(0.13f, 0.1f, 0.13f), Hex(style.trim));
        break;
    }
}

// Shapes are placed by their middle, so a limb segment is moved down by half its length to hang
// from its joint. A thigh of 0.44 * l, for instance, is centred 0.22 * l below the hip and ends at
// the knee. In `Taper` the first size is the lower end and the second the upper.
MeshData BuildBody(const FigureStyle& style, const Rig& rig)
{
    Body body(rig);
    const float b = style.bulk;
    const float l = style.limbLength;
    const glm::vec4 skin = Hex(style.skin);
    const glm::vec4 cloth = Hex(style.body);
    const glm::vec4 trim = Hex(style.trim);
    const glm::vec4 legs = Hex(style.legs);
    const glm::vec4 boots = Hex(style.boots);
    // Blobs and horned figures get eyes in their accent colour, the others a near-black.
    const glm::vec4 eyes = Hex(style.blob || style.head == Headwear::Horns ? style.accent : 0x1E1E28);

    // A blob is complete here: it returns before limbs, headwear and weapon, so those settings
    // have no effect on it. Its shapes hang on the spine and chest alone, and those joints, with
    // the hips and root above them, carry its motion.
    if (style.blob) {
        body.mesh.Gem(body.At(Spine, {0, 0.02f, 0}), glm::vec3(0.42f, 0.3f, 0.42f) * b, cloth);
        body.mesh.Gem(body.At(Chest, {0, 0.04f, 0.02f}), glm::vec3(0.26f, 0.2f, 0.26f) * b, Hex(style.trim));
        body.mesh.Gem(body.At(Spine, {-0.12f, 0.1f, -0.34f}), glm::vec3(0.06f, 0.08f, 0.04f), eyes);
        body.mesh.Gem(body.At(Spine, {0.12f, 0.1f, -0.34f}), glm::vec3(0.06f, 0.08f, 0.04f), eyes);
        return body.mesh.Take();
    }

    // Legs and feet.
    for (const auto& [upper, lower, foot] :
         {std::array<int, 3>{UpperLegL, LowerLegL, FootL}, std::array<int, 3>{UpperLegR, LowerLegR, FootR}}) {
        body.mesh.Taper(body.At(upper, {0, -0.22f * l, 0}), glm::vec2(0.11f * b), glm::vec2(0.14f * b), 0.44f * l,
                        legs);
        body.mesh.Taper(body.At(lower, {0, -0.2f * l, 0}), glm::vec2(0.09f * b), glm::vec2(0.11f * b), 0.4f * l, legs);
        body.mesh.Box(body.At(foot, {0, 0.03f, -0.04f}), {0.12f * b, 0.09f, 0.22f}, boots);
        // The cuff is slightly wider than the shin it surrounds, so it covers the cloth instead of
        // sharing its surface.
        body.mesh.Taper(body.At(lower, {0, -0.32f * l, 0}), glm::vec2(0.115f * b), glm::vec2(0.12f * b), 0.12f, boots);
    }
    // Pelvis, belly, chest.
    body.mesh.Taper(body.At(Hips, {0, -0.01f, 0}), {0.3f * b, 0.2f * b}, {0.32f * b, 0.21f * b}, 0.16f, legs);
    body.mesh.Taper(body.At(Spine, {0, 0.08f, 0}), {0.31f * b, 0.2f * b}, {0.34f * b, 0.22f * b}, 0.2f, cloth);
    body.mesh.Taper(body.At(Chest, {0, 0.1f, 0}), {0.35f * b, 0.22f * b}, {0.44f * b, 0.25f * b}, 0.26f, cloth);
    body.mesh.Box(body.At(Spine, {0, -0.02f, 0}), {0.35f * b, 0.05f, 0.23f * b}, trim);
    body.mesh.Box(body.At(Spine, {0, -0.02f, -0.12f * b}), {0.06f, 0.06f, 0.02f}, Hex(style.gear));
    if (style.robe) {
        // The skirt is tied to the hips rather than the legs, so it stays in one piece while the
        // legs swing beneath it. The trim's band overlaps its lower edge at 0.54 * l.
        body.mesh.Taper(body.At(Hips, {0, -0.28f * l, 0}), {0.56f * b, 0.44f * b}, {0.33f * b, 0.23f * b}, 0.52f * l,
                        cloth);
        body.mesh.Taper(body.At(Hips, {0, -0.55f * l, 0}), {0.58f * b, 0.46f * b}, {0.56f * b, 0.44f * b}, 0.04f, trim);
    }
    if (style.cape) {
        // Placed at positive z, which is behind a figure that faces -z.
        body.mesh.Taper(body.At(Chest, {0, -0.12f, 0.14f * b}), {0.5f * b, 0.03f}, {0.38f * b, 0.03f}, 0.75f,
                        Hex(style.accent));
    }
    // Neck and head.
    body.mesh.Prism(body.At(Neck, {0, 0.04f, 0}), 0.055f * b, 0.05f * b, 0.1f, 6, skin);
    body.mesh.Gem(body.At(Head, {0, 0.12f, 0}), glm::vec3(0.12f, 0.14f, 0.12f), skin);
    body.mesh.Box(body.At(Head, {-0.045f, 0.13f, -0.11f}), {0.03f, 0.035f, 0.02f}, eyes);
    body.mesh.Box(body.At(Head, {0.045f, 0.13f, -0.11f}), {0.03f, 0.035f, 0.02f}, eyes);
    AddHeadwear(body, style);
    // Arms.
    for (const auto& [upper, lower, hand] :
         {std::array<int, 3>{UpperArmL, LowerArmL, HandL}, std::array<int, 3>{UpperArmR, LowerArmR, HandR}}) {
        // A helmet also turns the shoulders to the gear's colour, like armour plates.
        body.mesh.Gem(body.At(upper, {0, 0.0f, 0}), glm::vec3(0.085f * b, 0.07f, 0.085f * b),
                      style.head == Headwear::Helmet ? Hex(style.gear) : cloth);
        body.mesh.Taper(body.At(upper, {0, -0.14f * l, 0}), glm::vec2(0.085f * b), glm::vec2(0.1f * b), 0.28f * l,
                        cloth);
        // Robed figures have sleeves down to the wrist; others show bare forearms.
        body.mesh.Taper(body.At(lower, {0, -0.13f * l, 0}), glm::vec2(0.07f * b), glm::vec2(0.085f * b), 0.26f * l,
                        style.robe ? cloth : skin);
        body.mesh.Box(body.At(hand, {0, -0.045f, 0}), glm::vec3(0.08f, 0.09f, 0.08f) * b, skin);
    }
    AddWeapon(body, style);
    return body.mesh.Take();
}

/// A pose: each joint's turn (Euler degrees x, y, z) and the hips' offset from rest; the root's yaw.
struct Pose {
    // Zero angles mean the rest skeleton. The root's entry is not used for the animation, because
    // `Animate` puts the clip's yaw there.
    std::array<glm::vec3, JointCount> euler{};
    glm::vec3 hips{0.0f};

    // Replaces all three angles, so those left out become 0 rather than keeping what a copied pose
    // had. With `rest` copied, `Set(LowerArmR, 30.0f)` swaps its 40 degrees for 30. Returns the
    // pose so that calls can be chained.
    Pose& Set(int joint, float x, float y = 0.0f, float z = 0.0f)
    {
        euler[static_cast<std::size_t>(joint)] = {x, y, z};
        return *this;
    }
};

// Blends the Euler angles number by number, without taking the shorter way round: from 350 to 10
// degrees it would turn back through 180. Poses should therefore use angles that lie close
// together.
Pose Mix(const Pose& a, const Pose& b, float t)
{
    Pose out;
    for (std::size_t j = 0; j < JointCount; ++j) {
        out.euler[j] = a.euler[j] + (b.euler[j] - a.euler[j]) * t;
    }
    out.hips = a.hips + (b.hips - a.hips) * t;
    return out;
}

/// The standing pose every clip starts from: arms a little out, the weapon arm forward.
Pose Stand(float breathe)
{
    // `breathe` runs from -1 to 1. At 0 the arms are already away from the rest skeleton, and this
    // is the pose that the keyed clips call `rest`.
    Pose p;
    p.Set(Spine, 2.0f * breathe).Set(Chest, 1.5f * breathe).Set(Head, -1.5f * breathe);
    p.Set(UpperArmL, 4.0f, 0, -8.0f - 2.0f * breathe).Set(LowerArmL, 12.0f);
    p.Set(UpperArmR, 15.0f, 0, 8.0f + 2.0f * breathe).Set(LowerArmR, 40.0f);
    // The cosine is even, so the hips sink by up to 0.008 at both ends of the breath and return to
    // 0 in the middle.
    p.hips.y = -0.008f * (0.5f - 0.5f * std::cos(breathe * glm::pi<float>()));
    return p;
}

/// A clip made of poses at times, eased between them.
Pose Keyed(const std::vector<std::pair<float, Pose>>& keys, float t)
{
    // Needs at least one key, and times in ascending order. Times before the first key or after
    // the last hold that key's pose.
    if (t <= keys.front().first) {
        return keys.front().second;
    }
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].first) {
            // The divisor cannot be zero here: `t` is past the previous key's time and not past
            // this one's.
            const float u = (t - keys[i - 1].first) / (keys[i].first - keys[i - 1].first);
            // Smoothstep gives zero speed at every key: a quarter of the way in time is about 0.16
            // of the way in pose. Two successive keys with the same pose make a hold.
            return Mix(keys[i - 1].second, keys[i].second, u * u * (3.0f - 2.0f * u));
        }
    }
    return keys.back().second;
}

// A clip as functions of time in seconds, to be sampled later by `Animate`. The yaw of the whole
// figure is kept apart from the pose and stays 0 unless a clip supplies its own.
struct ClipShape {
    const char* name;
    float length;
    std::function<Pose(float)> pose;
    std::function<float(float)> rootYaw = [](float) { return 0.0f; };
};

// The lambdas outlive this call, so they capture poses by value. The rig is needed only for hip
// heights, which must suit figures of different leg lengths.
std::vector<ClipShape> Clips(const Rig& rig)
{
    const float pi = glm::pi<float>();
    std::vector<ClipShape> clips;
    // One full sine over the 2 seconds, so the last sample matches the first and the clip can
    // loop.
    clips.push_back({"idle", 2.0f, [pi](float t) { return Stand(std::sin(pi * t)); }});
    clips.push_back({"run", 0.6f, [pi](float t) {
                         // One stride, left and right, takes the whole 0.6 seconds, so the clip
                         // ends where it began.
                         const float p = 2.0f * pi * t / 0.6f;
                         const float s = std::sin(p);
                         Pose pose;
                         pose.Set(Spine, -10.0f).Set(Head, 6.0f);
                         pose.Set(UpperLegL, 38.0f * s).Set(UpperLegR, -38.0f * s);
                         // The knee bends between 15 and 60 degrees. At `p` = 0 the left leg is
                         // passing forwards and is folded most, while the right one, half a cycle
                         // apart, is nearly straight.
                         pose.Set(LowerLegL, -15.0f - 45.0f * (0.5f + 0.5f * std::sin(p + pi * 0.5f)));
                         pose.Set(LowerLegR, -15.0f - 45.0f * (0.5f + 0.5f * std::sin(p + pi * 1.5f)));
                         // The left arm swings against the left leg. The right arm follows the
                         // left leg, with a smaller swing round a raised position, since it holds
                         // the weapon.
                         pose.Set(UpperArmL, -32.0f * s, 0, -10.0f).Set(LowerArmL, 45.0f);
                         pose.Set(UpperArmR, 25.0f + 10.0f * s, 0, 10.0f).Set(LowerArmR, 55.0f);
                         // Twice the stride's frequency gives one bounce per step, with the hips
                         // between -0.03 and 0.005.
                         pose.hips.y = 0.035f * (0.5f - 0.5f * std::cos(2.0f * p)) - 0.03f;
                         return pose;
                     }});
    const Pose rest = Stand(0.0f);
    // The keyed poses start as copies of `rest`, so joints that are not set keep the standing pose
    // and do not snap to the bare skeleton.
    Pose windUp = rest;
    windUp.Set(UpperArmR, -150.0f, 0, 15.0f).Set(LowerArmR, 30.0f).Set(Spine, 6.0f, 25.0f).Set(Chest, 4.0f, 10.0f);
    windUp.Set(UpperArmL, -20.0f, 0, -25.0f).Set(UpperLegL, -12.0f).Set(UpperLegR, 12.0f);
    Pose strike = rest;
    strike.Set(UpperArmR, 55.0f, 0, 5.0f).Set(LowerArmR, 10.0f).Set(Spine, -18.0f, -20.0f).Set(Chest, -8.0f, -10.0f);
    strike.Set(UpperArmL, 25.0f, 0, -30.0f).Set(UpperLegL, 30.0f).Set(LowerLegL, -25.0f).Set(UpperLegR, -18.0f);
    // The hips lunge forwards and sink a little, while the legs spread to carry them.
    strike.hips = {0.0f, -0.06f, -0.18f};
    clips.push_back({"attack", 0.8f, [=](float t) {
                         // The strike is held from 0.42 to 0.55 seconds so that the blow can be
                         // read, and the last key returns to `rest`.
                         return Keyed({{0.0f, rest}, {0.28f, windUp}, {0.42f, strike}, {0.55f, strike}, {0.8f, rest}},
                                      t);
                     }});
    Pose raise = rest;
    raise.Set(UpperArmL, -165.0f, 0, -15.0f).Set(UpperArmR, -165.0f, 0, 15.0f).Set(LowerArmL, 10.0f);
    raise.Set(LowerArmR, 10.0f).Set(Spine, 10.0f).Set(Head, 12.0f);
    raise.hips.y = 0.05f;
    Pose slam = rest;
    slam.Set(UpperArmL, 40.0f, 0, -20.0f).Set(UpperArmR, 45.0f, 0, 20.0f).Set(Spine, -28.0f).Set(Head, -10.0f);
    slam.Set(UpperLegL, 55.0f).Set(LowerLegL, -80.0f).Set(UpperLegR, 55.0f).Set(LowerLegR, -80.0f);
    // The drop is in proportion to the leg length: about 0.196 for hips at 0.96, but 0.061 for a
    // blob's 0.3, which would otherwise sink much too far.
    slam.hips = {0.0f, -0.2f * rig.hipsHeight / 0.98f, -0.1f};
    clips.push_back(
        {"skill", 1.5f,
         [=](float t) {
             return Keyed({{0.0f, rest}, {0.4f, raise}, {0.95f, raise}, {1.12f, slam}, {1.25f, slam}, {1.5f, rest}}, t);
         },
         [](float t) {
             // The spin fills exactly the time in which `raise` is held, 0.4 to 0.95 seconds.
             // Halfway, at 0.675, `u` is 0.5 and the yaw 180 degrees; afterwards it stays at 360,
             // which faces the same way as 0, so the clip ends without a jump.
             const float u = std::clamp((t - 0.4f) / 0.55f, 0.0f, 1.0f);
             return 360.0f * u * u * (3.0f - 2.0f * u);
         }});
    Pose flinch = rest;
    flinch.Set(Spine, 22.0f).Set(Chest, 8.0f).Set(Head, 18.0f).Set(UpperArmL, -10.0f, 0, -35.0f);
    flinch.Set(UpperArmR, -5.0f, 0, 35.0f).Set(LowerArmR, 20.0f);
    flinch.hips = {0.0f, -0.02f, 0.1f};
    clips.push_back({"hurt", 0.4f, [=](float t) { return Keyed({{0.0f, rest}, {0.1f, flinch}, {0.4f, rest}}, t); }});
    // Copied from `flinch`, so it keeps the recoil of the arms, spine and hips and adds buckling
    // knees.
    Pose stagger = flinch;
    stagger.Set(Head, 25.0f).Set(LowerLegL, -20.0f).Set(LowerLegR, -25.0f).Set(UpperLegL, 15.0f);
    Pose lying = rest;
    // 88 degrees at the hips tips the whole body over backwards, since every other joint except
    // the root hangs below the hips.
    lying.Set(Hips, 88.0f).Set(Spine, -5.0f).Set(Head, -15.0f, 20.0f).Set(UpperArmL, 0.0f, 0, -70.0f);
    lying.Set(UpperArmR, 0.0f, 0, 75.0f).Set(LowerArmR, 10.0f).Set(LowerArmL, 10.0f).Set(UpperLegL, -6.0f, 0, -8.0f);
    lying.Set(UpperLegR, -4.0f, 0, 10.0f);
    // `Animate` adds this to the rest offset, so the hips end at hipsHeight + 0.12 - hipsHeight =
    // 0.12 above the ground, whatever the leg length.
    lying.hips = {0.0f, 0.12f - rig.hipsHeight, 0.25f};
    clips.push_back({"death", 1.2f, [=](float t) {
                         // The only keyed clip that does not return to `rest`: it ends lying down,
                         // so holding its last frame keeps the figure on the ground.
                         return Keyed({{0.0f, rest}, {0.25f, stagger}, {0.85f, lying}, {1.2f, lying}}, t);
                     }});
    return clips;
}

// Bakes a clip into keys at 30 a second: a rotation channel for each joint, moving or not, and a
// translation channel for the hips. Writing the still joints too means that a clip fully defines
// the rotations and leaves nothing over from the clip played before.
AnimationData Animate(const ClipShape& shape, const Rig& rig)
{
    constexpr float FramesPerSecond = 30.0f;
    // Rounding, not truncating, because a product such as 0.6 * 30 may land just below the whole
    // number in floating point.
    const int frames = static_cast<int>(std::round(shape.length * FramesPerSecond));
    AnimationData animation;
    animation.name = shape.name;
    std::array<ChannelData, JointCount> rotations;
    ChannelData hips;
    hips.node = Hips;
    hips.path = ChannelData::Path::Translation;
    for (int j = 0; j < JointCount; ++j) {
        // Joint numbers can stand for node numbers because `MakeFigure` adds the joints' nodes
        // first, in the same order.
        rotations[j].node = j;
        rotations[j].path = ChannelData::Path::Rotation;
    }
    // Both ends are included, so the attack's 24 frames give 25 keys. Computing `t` from the
    // fraction f / frames puts the last key exactly on the clip's length.
    for (int f = 0; f <= frames; ++f) {
        const float t = shape.length * static_cast<float>(f) / static_cast<float>(frames);
        const Pose pose = shape.pose(t);
        for (int j = 0; j < JointCount; ++j) {
            glm::quat q = Turn(pose.euler[j].x, pose.euler[j].y, pose.euler[j].z);
            if (j == Root) {
                q = glm::angleAxis(glm::radians(shape.rootYaw(t)), glm::vec3(0, 1, 0));
            }
            rotations[j].times.push_back(t);
            // Stored as x, y, z, w, whereas glm's quaternion constructor takes w first.
            rotations[j].values.emplace_back(q.x, q.y, q.z, q.w);
        }
        hips.times.push_back(t);
        // An animated translation replaces the node's own, so the rest offset has to be included.
        // The fourth number is padding for a three-part value.
        hips.values.emplace_back(rig.offset[Hips] + pose.hips, 0.0f);
    }
    for (ChannelData& channel : rotations) {
        animation.channels.push_back(std::move(channel));
    }
    animation.channels.push_back(std::move(hips));
    return animation;
}

/// One part of the face and how each blend shape moves its lower edge and its width.
struct FacePart {
    // Relative to the head joint and before scaling, like the shapes in `BuildBody`.
    glm::vec3 centre;
    glm::vec3 size;
    std::uint32_t color;
    /// Per blend shape: the drop of the lower edge and the change of width (1 keeps it).
    std::vector<std::pair<float, float>> shapes;
};

/// The talking face: two lids that close over the eyes, and a mouth. The blend shapes are listed once, in the order
/// that faces use: the blink first, then the five vowels.
MeshData BuildFace(const FigureStyle& style, const Rig& rig)
{
    static const std::array<const char*, 6> names{"EYE_blk", "MTH_a", "MTH_o", "MTH_u", "MTH_i", "MTH_e"};
    const std::pair<float, float> still{0.0f, 1.0f};
    // Takes the lid's lower edge from 0.148 down to 0.114, while the eye spans about 0.1125 to
    // 0.1475; the upper edge stays in place.
    const float lidDrop = 0.034f;
    // The pairs in each part follow the order of `names`. The lids move for the blink alone and
    // the mouth for the vowels alone.
    const std::vector<FacePart> parts{
        {{-0.045f, 0.152f, -0.122f},
         {0.036f, 0.008f, 0.012f},
         style.skin,
         {{lidDrop, 1.0f}, still, still, still, still, still}},
        {{0.045f, 0.152f, -0.122f},
         {0.036f, 0.008f, 0.012f},
         style.skin,
         {{lidDrop, 1.0f}, still, still, still, still, still}},
        {{0, 0.072f, -0.118f},
         {0.05f, 0.01f, 0.012f},
         0x5A1E1E,
         {still, {0.032f, 1.15f}, {0.026f, 0.6f}, {0.014f, 0.45f}, {0.006f, 1.45f}, {0.016f, 1.25f}}},
    };
    MeshData face;
    // Indexed by shape, then by vertex. Every shape gets an entry for every vertex, even a zero
    // one, so the lists stay parallel to `face.vertices`.
    std::vector<std::vector<glm::vec3>> offsets(names.size());
    for (const FacePart& part : parts) {
        // A mesh of its own for each part lets its vertices be measured from that part's centre
        // before they are merged.
        LowPoly piece;
        const glm::vec3 centre = rig.global[Head] + part.centre;
        piece.Box({centre, glm::quat(1, 0, 0, 0), Head}, part.size, Hex(part.color));
        MeshData made = piece.Take();
        const auto base = static_cast<std::uint32_t>(face.vertices.size());
        for (const Vertex& v : made.vertices) {
            const glm::vec3 local = v.position - centre;
            for (std::size_t s = 0; s < names.size(); ++s) {
                const auto [drop, width] = part.shapes[s];
                // Width scales x about the centre and the drop moves just the lower half. For
                // "MTH_a", a corner at x = 0.025 moves out by 0.025 * 0.15 = 0.00375 and, if it is
                // a lower one, down by 0.032.
                glm::vec3 offset(local.x * (width - 1.0f), local.y < 0.0f ? -drop : 0.0f, 0.0f);
                // Scaled here because the offsets are taken from unscaled positions; the vertices
                // get the same scale after the loop.
                offsets[s].push_back(offset * style.scale);
            }
            face.vertices.push_back(v);
        }
        for (std::uint32_t index : made.indices) {
            // Each part's indices start at 0, so they are shifted by the number of vertices
            // already merged.
            face.indices.push_back(base + index);
        }
    }
    // The parts sit just in front of the head's own eyes and skin, so that a closed lid covers its eye.
    for (Vertex& v : face.vertices) {
        v.position *= style.scale;
    }
    for (std::size_t s = 0; s < names.size(); ++s) {
        face.targets.push_back({names[s], std::move(offsets[s])});
    }
    return face;
}

} // namespace

// Puts the nodes in a fixed order, joints first and then the skinned meshes, because parents,
// joints and animation channels all refer to nodes by index.
ModelData MakeFigure(const FigureStyle& style)
{
    const Rig rig = MakeRig(style);
    ModelData model;
    for (int j = 0; j < JointCount; ++j) {
        NodeData node;
        node.name = JointNames[static_cast<std::size_t>(j)];
        node.parent = Parents[static_cast<std::size_t>(j)];
        node.translation = rig.offset[static_cast<std::size_t>(j)];
        model.nodes.push_back(node);
        model.joints.push_back(j);
    }
    // The scale goes both on the root and into the vertices: the root enlarges the joints'
    // positions and the clips' hip movement, and the vertices must match those enlarged joints in
    // the rest pose. Dropping either one would pull the skin away from the skeleton.
    model.nodes[Root].scale = glm::vec3(style.scale);
    MeshData mesh = BuildBody(style, rig);
    for (Vertex& v : mesh.vertices) {
        v.position *= style.scale;
    }
    model.meshes.push_back(std::move(mesh));
    NodeData body;
    body.name = "Body";
    body.mesh = 0;
    body.skinned = true;
    model.nodes.push_back(body);
    // A blob has no head shape to carry a face, so the flag is ignored for it.
    if (style.face && !style.blob) {
        model.meshes.push_back(BuildFace(style, rig));
        NodeData face;
        face.name = "Face";
        // Index 1 holds because the body's mesh was pushed first.
        face.mesh = 1;
        face.skinned = true;
        model.nodes.push_back(face);
    }
    for (const ClipShape& clip : Clips(rig)) {
        model.animations.push_back(Animate(clip, rig));
    }
    return model;
}

// Fields that a style leaves out keep the defaults of `FigureStyle`, and the designated names must
// follow the order of its declaration.
std::vector<FigureStyle> SampleCast()
{
    std::vector<FigureStyle> cast;
    FigureStyle knight{.name = "Knight",
                       .bulk = 1.12f,
                       .body = 0x3F6FB5,
                       .trim = 0xE6C35C,
                       .legs = 0x2B3550,
                       .gear = 0xCDD3DC,
                       .accent = 0xD8443A,
                       .weapon = Weapon::Sword,
                       .head = Headwear::Helmet,
                       .shield = true,
                       .cape = true};
    FigureStyle mage{.name = "Mage",
                     .bulk = 0.95f,
                     .skin = 0xF0C8A8,
                     .body = 0x6B3FA0,
                     .trim = 0xF2D16B,
                     .legs = 0x3A2457,
                     .accent = 0x5FE3F0,
                     .weapon = Weapon::Staff,
                     .head = Headwear::PointedHat,
                     .robe = true};
    FigureStyle ranger{.name = "Ranger",
                       .bulk = 0.98f,
                       .limbLength = 1.05f,
                       .skin = 0xD9A47E,
                       .body = 0x3E7D4A,
                       .trim = 0x8C6A3F,
                       .legs = 0x4A3B2A,
                       .gear = 0xB8BEC6,
                       .accent = 0xF0A030,
                       .weapon = Weapon::Spear,
                       .head = Headwear::Hood};
    FigureStyle cleric{.name = "Cleric",
                       .bulk = 1.0f,
                       .skin = 0xEFC9A4,
                       .body = 0xF2EEE4,
                       .trim = 0xD9A93A,
                       .legs = 0xC9C1AE,
                       .gear = 0xE6C35C,
                       .accent = 0x4FB3FF,
                       .weapon = Weapon::Mace,
                       .head = Headwear::Crown,
                       .robe = true};
    FigureStyle goblin{.name = "Goblin",
                       .scale = 0.72f,
                       .bulk = 1.1f,
                       .limbLength = 0.85f,
                       .skin = 0x7DBE4E,
                       .body = 0xA27A4C,
                       .trim = 0x5E452C,
                       .legs = 0x7A5E40,
                       .boots = 0x4A3624,
                       .accent = 0xFFE03A,
                       .weapon = Weapon::Club,
                       .head = Headwear::Ears};
    FigureStyle skeleton{.name = "Skeleton",
                         .bulk = 0.72f,
                         .limbLength = 1.02f,
                         .skin = 0xE8E2CF,
                         .body = 0xD8D1BC,
                         .trim = 0x6E6A60,
                         .legs = 0xCFC8B2,
                         .boots = 0x8A8272,
                         .gear = 0x9AA0A8,
                         .accent = 0xFF5A3A,
                         .weapon = Weapon::Sword,
                         .head = Headwear::Horns};
    // With `blob` set, bulk and the body, trim and accent colours shape its look; the skin colour
    // given here is not drawn.
    FigureStyle slime{.name = "Slime",
                      .scale = 0.9f,
                      .bulk = 1.0f,
                      .skin = 0x58C8E8,
                      .body = 0x3FA9D6,
                      .trim = 0x8FE0F5,
                      .accent = 0x12324A,
                      .weapon = Weapon::None,
                      .blob = true};
    FigureStyle golem{.name = "Golem",
                      .scale = 1.6f,
                      .bulk = 1.45f,
                      .limbLength = 0.95f,
                      .skin = 0xB3AEA2,
                      .body = 0x9A958A,
                      .trim = 0xFF8A2A,
                      .legs = 0x858075,
                      .boots = 0x6A665E,
                      .gear = 0xA39E92,
                      .accent = 0xFF9A3A,
                      .weapon = Weapon::Fists,
                      .head = Headwear::Horns};
    // The one style here with `face` set, so it is the one that gets a second mesh with blend
    // shapes.
    FigureStyle elder{.name = "Elder",
                      .bulk = 0.96f,
                      .skin = 0xE2B48C,
                      .body = 0x7A4E2D,
                      .trim = 0xC9A24A,
                      .legs = 0x5A3A22,
                      .gear = 0x9C7A4E,
                      .accent = 0x6FCF6F,
                      .weapon = Weapon::Staff,
                      .head = Headwear::Hood,
                      .robe = true,
                      .face = true};
    cast.push_back(knight);
    cast.push_back(mage);
    cast.push_back(ranger);
    cast.push_back(cleric);
    cast.push_back(goblin);
    cast.push_back(skeleton);
    cast.push_back(slime);
    cast.push_back(golem);
    cast.push_back(elder);
    return cast;
}

} // namespace ArtGen
