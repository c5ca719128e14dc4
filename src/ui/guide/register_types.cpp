/*
 * Adds the guide screen to the type registry under its handler base, making the listed methods
 * callable by name, then registers the guide's nodes through a separate call.
 */
#include "ui/guide/register_types.h"

#include "engine/base/type_registry.h"
#include "screens/guide/guide_nodes.h"
#include "ui/guide/ui_guide.h"

void RegisterGuideTypes(Engine::TypeRegistry& types)
{
    types.Add<UIGuide, UIHandler>("UIGuide")
        .Method("SetMaskActive", &UIGuide::SetMaskActive)
        .Method("SetTopMaskActive", &UIGuide::SetTopMaskActive)
        .Method("PlayCloneObjectTween", &UIGuide::PlayCloneObjectTween)
        .Method("SetContentText", &UIGuide::SetContentText)
        .Method("Stop", &UIGuide::Stop);
    RegisterGuideNodes();
}
