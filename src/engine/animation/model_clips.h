#pragma once

#include "engine/animation/clip.h"

#include <memory>
#include <vector>

namespace Engine {

class Model;
struct ModelClip;

/// A model's clip addressed by node paths below the node `Model::Instantiate` makes, so that any animator or clip
/// player on an instance can play it. Morph weights drive the blend shapes of the node's skinned mesh.
std::shared_ptr<Clip> ClipFromModel(const Model& model, const ModelClip& source, bool loop = false);

/// Every clip of a model, in file order.
std::vector<std::shared_ptr<const Clip>> ClipsFromModel(const Model& model, bool loop = false);

} // namespace Engine
