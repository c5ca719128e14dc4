/*
 * Fills a TypeRegistry with the render module's asset types, enums and components. Each entry
 * pairs a text name with a C++ type, and where the type has stored state, with member pointers or
 * a getter and setter, so code that holds just the registry can reach a field by name. Base types
 * go in ahead of the types that derive from them: Texture before RenderTexture, and Renderer
 * before the three renderers built on it. Nothing is instantiated here and no GL call is made.
 */
#include "engine/render/register_render_types.h"

#include "engine/base/type_registry.h"
#include "engine/render/camera_rendering.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/post_process.h"
#include "engine/render/projector.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/node.h"

namespace Engine {

// Component is named as a base below but is not added here. A field that should travel with
// prefabs and clones needs its own entry, since declaring it in the class does not list it.
void RegisterRenderTypes(TypeRegistry& types)
{
    // Assets that fields refer to: held by shared pointer, they are carried over to clones as they are.
    types.Add<Texture>("Texture");
    types.Add<RenderTexture, Texture>("RenderTexture");
    types.Add<Mesh>("Mesh");
    types.Add<Material>("Material");
    types.AddEnum<ShadowCasting>("ShadowCasting")
        .Value("Off", ShadowCasting::Off)
        .Value("On", ShadowCasting::On)
        .Value("TwoSided", ShadowCasting::TwoSided)
        .Value("ShadowsOnly", ShadowCasting::ShadowsOnly);
    // The registered name is flat although the C++ enum is nested in ProjectorReceiver. The
    // strings are independent of the identifiers, so renaming an enumerator in C++ leaves its
    // registered name as it was.
    types.AddEnum<ProjectorReceiver::Kind>("ProjectorReceiverKind")
        .Value("Plane", ProjectorReceiver::Kind::Plane)
        .Value("Mesh", ProjectorReceiver::Kind::Mesh);
    // The materials go through accessors because SetSharedMaterials also clears the flag that says
    // the renderer owns its copies. A renderer filled in this way therefore makes its own
    // instances the first time Materials is called.
    types.Add<Renderer, Component>("Renderer")
        .Property("sharedMaterials", &Renderer::SharedMaterials, &Renderer::SetSharedMaterials)
        .Field("sortingLayer", &Renderer::sortingLayer)
        .Field("sortingOrder", &Renderer::sortingOrder)
        .Field("shadowCasting", &Renderer::shadowCasting)
        .Field("receiveShadows", &Renderer::receiveShadows);
    types.Add<MeshFilter, Component>("MeshFilter").Field("mesh", &MeshFilter::mesh);
    // No fields of its own: the mesh it draws is read from the MeshFilter on the same node.
    types.Add<MeshRenderer, Renderer>("MeshRenderer");
    types.Add<SkinnedMeshRenderer, Renderer>("SkinnedMeshRenderer")
        .Field("mesh", &SkinnedMeshRenderer::mesh)
        .Field("bones", &SkinnedMeshRenderer::bones)
        .Field("rootBone", &SkinnedMeshRenderer::rootBone);
    types.Add<Light, Component>("Light").Field("color", &Light::color).Field("intensity", &Light::intensity);
    types.Add<CameraRendering, Component>("CameraRendering")
        .Property("targetTexture", &CameraRendering::TargetTexture, &CameraRendering::SetTargetTexture)
        .Field("hdr", &CameraRendering::hdr)
        .Field("msaa", &CameraRendering::msaa)
        .Field("onDemandOnly", &CameraRendering::onDemandOnly)
        .Field("invertCulling", &CameraRendering::invertCulling);
    types.Add<PostProcessLayer, Component>("PostProcessLayer");
    types.Add<Projector, Component>("Projector")
        .Field("orthographic", &Projector::orthographic)
        .Field("orthographicSize", &Projector::orthographicSize)
        .Field("fieldOfView", &Projector::fieldOfView)
        .Field("aspectRatio", &Projector::aspectRatio)
        .Field("nearClip", &Projector::nearClip)
        .Field("farClip", &Projector::farClip)
        .Field("ignoreLayers", &Projector::ignoreLayers)
        .Field("material", &Projector::material);
    // The quad, the last projector position and the picked sources are working state and stay
    // unlisted, so a new receiver starts with its defaults for them.
    types.Add<ProjectorReceiver, Renderer>("ProjectorReceiver")
        .Field("kind", &ProjectorReceiver::kind)
        .Field("projector", &ProjectorReceiver::projector)
        .Field("planeNormal", &ProjectorReceiver::planeNormal)
        .Field("planeHeight", &ProjectorReceiver::planeHeight)
        .Field("meshSources", &ProjectorReceiver::meshSources)
        .Field("updateOnlyWhenProjectorMoved", &ProjectorReceiver::updateOnlyWhenProjectorMoved)
        .Field("margin", &ProjectorReceiver::margin);
    types.Add<VignetteVolume, Component>("VignetteVolume")
        .Field("global", &VignetteVolume::global)
        .Field("size", &VignetteVolume::size)
        .Field("color", &VignetteVolume::color)
        .Field("intensity", &VignetteVolume::intensity)
        .Field("smoothness", &VignetteVolume::smoothness)
        .Field("roundness", &VignetteVolume::roundness)
        .Field("priority", &VignetteVolume::priority);
}

} // namespace Engine
