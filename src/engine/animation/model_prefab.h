#pragma once

#include "engine/base/value.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

struct Clip;
class Model;
struct AnimatorController;

/// The controller a model's prefab gets: one layer with one state per clip, named like the clip, entered at "idle"
/// when the model has such a clip and at the first clip otherwise. Null for a model without clips.
std::shared_ptr<AnimatorController> ModelAnimatorController(const Model& model,
                                                            std::vector<std::shared_ptr<const Clip>> clips);

/// The prefab data of a model: the tree that `Model::Instantiate` builds (a root named after the model, the model's
/// nodes below it, mesh and skinned renderers with the model's shared meshes and materials), and on the root an
/// `Animator` with `controller` when it is given. Siblings must differ in name, since references and clips find
/// nodes by name; a model whose siblings repeat a name gives none, and `error` names the node.
std::optional<Value> ModelPrefabData(const Model& model, std::shared_ptr<const AnimatorController> controller,
                                     std::string* error);

} // namespace Engine
