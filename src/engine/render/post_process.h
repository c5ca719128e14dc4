#pragma once

#include "engine/render/camera_rendering.h"

#include <memory>
#include <vector>

namespace Engine {

class RenderTexture;

/// One step of a post-processing layer: it reads the image so far and writes the next.
class PostProcessEffect {
public:
    virtual ~PostProcessEffect() = default;

    /// Off effects are skipped by the layer.
    bool enabled = true;

    /// Whether the layer runs this effect; by default whether it is on.
    virtual bool IsEnabledAndSupported() const { return enabled; }

    virtual void Render(const std::shared_ptr<RenderTexture>& source,
                        const std::shared_ptr<RenderTexture>& destination) = 0;
};

/// The post-processing stack of a camera: its enabled and supported effects run in order over the camera's image.
/// Disabling the component switches the whole stack off; with no effect to run the image passes unchanged.
class PostProcessLayer : public ImageEffect {
public:
    std::vector<std::shared_ptr<PostProcessEffect>> effects;

    void RenderImage(const std::shared_ptr<RenderTexture>& source,
                     const std::shared_ptr<RenderTexture>& destination) override;
};

} // namespace Engine
