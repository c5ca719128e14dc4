/*
 * Converts a model's clips into clips whose tracks find their nodes by path instead of by index.
 * For each channel ClipFromModel walks up the parents to build the path, maps the target and
 * interpolation to the clip's own enums and copies the keys. ClipsFromModel does this for each
 * clip of the model, with the same loop setting.
 */
#include "engine/animation/model_clips.h"

#include "engine/render/model.h"

namespace Engine {

namespace {

/// The names from a model root down to the node, joined by "/"; empty when the node or a parent is out of range.
std::string PathOf(const Model& model, int node)
{
    std::string path;
    // A broken file could make parents loop; no path is deeper than the node count.
    for (std::size_t depth = 0; node >= 0 && depth <= model.nodes.size(); ++depth) {
        if (static_cast<std::size_t>(node) >= model.nodes.size()) {
            return {};
        }
        const ModelNode& here = model.nodes[static_cast<std::size_t>(node)];
        // Built from the node upwards, so each parent goes in front: "Hand", then "Arm/Hand", then
        // "Body/Arm/Hand".
        path = path.empty() ? here.name : here.name + "/" + path;
        node = here.parent;
    }
    // A node still at 0 or above means the depth limit ended the walk, so the parents form a loop
    // and there is no path.
    return node < 0 ? path : std::string();
}

ClipProperty PropertyOf(ChannelTarget target)
{
    switch (target) {
    case ChannelTarget::Position:
        return ClipProperty::Position;
    case ChannelTarget::Rotation:
        return ClipProperty::Rotation;
    case ChannelTarget::Scale:
        return ClipProperty::Scale;
    case ChannelTarget::Weights:
        return ClipProperty::BlendShapeWeights;
    }
    // Reached only by a value outside the enum.
    return ClipProperty::Position;
}

CurveInterpolation InterpolationOf(KeyInterpolation interpolation)
{
    switch (interpolation) {
    case KeyInterpolation::Step:
        return CurveInterpolation::Step;
    case KeyInterpolation::Linear:
        return CurveInterpolation::Linear;
    case KeyInterpolation::CubicSpline:
        return CurveInterpolation::CubicSpline;
    }
    return CurveInterpolation::Linear;
}

} // namespace

std::shared_ptr<Clip> ClipFromModel(const Model& model, const ModelClip& source, bool loop)
{
    auto clip = std::make_shared<Clip>();
    clip->name = source.name;
    clip->loop = loop;
    for (const ClipChannel& channel : source.channels) {
        std::string path = PathOf(model, channel.node);
        // A channel without a path is dropped alone; the clip keeps its other channels.
        if (path.empty()) {
            continue;
        }
        ClipTrack track;
        track.path = std::move(path);
        track.property = PropertyOf(channel.target);
        track.interpolation = InterpolationOf(channel.interpolation);
        track.components = channel.stride;
        track.times = channel.times;
        track.values = channel.values;
        clip->channels.push_back(std::move(track));
    }
    // A source without a positive length ends at its last key. This comes after the loop because
    // the tracks must be in place by then.
    clip->length = source.length > 0.0f ? source.length : clip->LastKeyTime();
    return clip;
}

std::vector<std::shared_ptr<const Clip>> ClipsFromModel(const Model& model, bool loop)
{
    std::vector<std::shared_ptr<const Clip>> clips;
    for (const ModelClip& source : model.clips) {
        clips.push_back(ClipFromModel(model, source, loop));
    }
    return clips;
}

} // namespace Engine
