/*
 * Runs the enabled effects as a chain in which each reads the image the previous one wrote, and
 * falls back to a plain copy when none is enabled.
 */
#include "engine/render/post_process.h"

#include "engine/render/texture.h"

namespace Engine {

void PostProcessLayer::RenderImage(const std::shared_ptr<RenderTexture>& source,
                                   const std::shared_ptr<RenderTexture>& destination)
{
    std::shared_ptr<RenderTexture> current = source;
    const PostProcessEffect* last = nullptr;
    for (const auto& effect : effects) {
        if (effect != nullptr && effect->IsEnabledAndSupported()) {
            last = effect.get();
        }
    }
    for (const auto& effect : effects) {
        if (effect == nullptr || !effect->IsEnabledAndSupported()) {
            continue;
        }
        // The last effect writes straight into the destination; the others into pooled scratch images.
        auto next = effect.get() == last
                        ? destination
                        : RenderTexture::GetTemporary(current->Width(), current->Height(), 0, current->Format());
        effect->Render(current, next);
        // The first pass reads the caller's source, which must not go back to the pool; a later
        // input is a scratch image that is finished with once Render returns.
        if (current != source) {
            RenderTexture::ReleaseTemporary(current);
        }
        current = next;
    }
    // With no effect run, nothing has written the destination yet.
    if (last == nullptr) {
        Blit(source, destination.get());
    }
}

} // namespace Engine
