#include "engine/animation/animation_types.h"

#include "engine/animation/animator.h"
#include "engine/base/type_registry.h"

namespace Engine {

void RegisterAnimationTypes(TypeRegistry& types)
{
    types.Add<Animator, Component>("Animator")
        .Field("applyRootMotion", &Animator::applyRootMotion)
        .Property("speed", &Animator::Speed, &Animator::SetSpeed);
}

} // namespace Engine
