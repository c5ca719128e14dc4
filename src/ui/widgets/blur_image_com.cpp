/*
 * Gives an element's glass material a capture of what lies behind it. Awake finds the graphic and
 * sets up material and blur component, and Start makes the first capture if m_isEffectInWake is
 * set. Nothing here captures per frame, so the glass shows a still until UpdateMaterialPropertic
 * is called again. In Gaussian mode resultTexture holds the blurred picture, in the other modes
 * mShownCapture holds the capture itself.
 */
#include "ui/widgets/blur_image_com.h"

#include "core/debug.h"
#include "engine/canvas/canvas_drawing.h"
#include "engine/canvas/image.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/scene/node.h"
#include "presentation/render/gaussian_blur_effect.h"
#include "presentation/render/render_shaders.h"
#include "ui/widgets/blur_graphics_combine.h"

namespace {

constexpr int kResultDivisor = 3;

} // namespace

void UIBlurImageCom::Awake()
{
    // A raw image takes precedence; the plain image is looked up only without one.
    m_rawImage = GetNode().GetComponent<Engine::RawImage>();
    if (!m_rawImage) {
        m_image = GetNode().GetComponent<Engine::Image>();
    }
    SetUpMaterial();
    SetUpMode();
}

void UIBlurImageCom::Start()
{
    if (m_isEffectInWake) {
        UpdateMaterialPropertic();
    }
}

Engine::Graphic* UIBlurImageCom::Target() const
{
    if (m_rawImage) {
        return m_rawImage.Get();
    }
    return m_image ? m_image.Get() : nullptr;
}

// Can be called repeatedly: shader and material are made once and then reused, and a shader set
// beforehand is kept. Each update calls it again because OnDisable takes the material off the
// graphic. If no shader loads, the graphic is left as it is.
void UIBlurImageCom::SetUpMaterial()
{
    if (uiBlurShader == nullptr) {
        uiBlurShader = LoadRenderShader(RenderShaderNames::UIBlurGlass);
    }
    if (uiBlurShader == nullptr) {
        return;
    }
    if (material == nullptr) {
        material = std::make_shared<Engine::Material>(uiBlurShader, "UIBlurGlass");
    }
    if (Engine::Graphic* target = Target()) {
        target->SetMaterial(material);
    }
}

// Setting blurMode alone neither adds nor removes the blur component; this call does. The material
// keeps its old _GrabTexture until the next UpdateMaterialPropertic.
void UIBlurImageCom::SetUpMode()
{
    if (blurMode != BlurMode::GaussianBlur) {
        if (resultTexture != nullptr) {
            resultTexture->Release();
            resultTexture.reset();
        }
        if (const auto blur = GetNode().GetComponent<GaussianBlurEffect>()) {
            Engine::DestroyNow(Engine::Handle<Engine::Component>(blur.Get()));
        }
        gaussianBlurEffect = {};
        return;
    }
    if (!gaussianBlurEffect) {
        gaussianBlurEffect = GetNode().GetComponent<GaussianBlurEffect>();
        if (!gaussianBlurEffect) {
            gaussianBlurEffect = GetNode().AddComponent<GaussianBlurEffect>();
        }
    }
}

void UIBlurImageCom::UpdateMaterialPropertic()
{
    SetUpMaterial();
    Engine::Graphic* target = Target();
    if (material == nullptr || target == nullptr) {
        return;
    }
    ApplyCapture();
    material->SetTexture("_MainTex", Engine::GpuTextureOf(target->MainTexture()));
    material->SetColor("_Color", target->Color());
    // The keywords and _BlurMode must agree. Gaussian mode takes the second branch as well, since
    // its picture is already blurred before the shader samples it.
    if (blurMode == BlurMode::AvagerBlur) {
        material->EnableKeyword("_BLURMODE_AVAGERBLUR");
        material->DisableKeyword("_BLURMODE_NONE");
        material->SetFloat("_BlurMode", 1.0f);
    } else {
        material->EnableKeyword("_BLURMODE_NONE");
        material->DisableKeyword("_BLURMODE_AVAGERBLUR");
        material->DisableKeyword("_BLURMODE_AVAGERBLUR9");
        material->SetFloat("_BlurMode", 0.0f);
    }
    target->SetMaterialDirty();
}

void UIBlurImageCom::BlitImage(const std::shared_ptr<Engine::Texture>& source, Engine::RenderTexture* destination)
{
    if (gaussianBlurEffect) {
        gaussianBlurEffect->OnRenderImageImpl(source, destination);
    }
}

void UIBlurImageCom::ApplyCapture()
{
    auto capture = UIGraphicsCombine::GrabTexture(Owner());
    if (blurMode == BlurMode::GaussianBlur) {
        if (capture == nullptr) {
            Debug::LogError("缺少模糊图");
        } else {
            // Made once from the first capture and reused, which works because captures have a
            // fixed size: 1334 / 3 gives 444 and 750 / 3 gives 250. Without a capture the previous
            // result, if there is one, stays on the glass.
            if (resultTexture == nullptr) {
                resultTexture = std::make_shared<Engine::RenderTexture>(capture->Width() / kResultDivisor,
                                                                        capture->Height() / kResultDivisor, 0);
            }
            BlitImage(capture, resultTexture.get());
            // Only the small blurred copy is needed from here on, so the full-size capture is
            // given up.
            capture->Release();
        }
        mShownCapture.reset();
        material->SetTexture("_GrabTexture", resultTexture);
        return;
    }
    // The glass samples the capture itself here, so it is kept for as long as the material shows it.
    mShownCapture = std::move(capture);
    material->SetTexture("_GrabTexture", mShownCapture);
}

// Asks the material, not the members, so the answer is what was last handed to the glass.
std::shared_ptr<Engine::RenderTexture> UIBlurImageCom::Shown() const
{
    if (material == nullptr) {
        return nullptr;
    }
    return std::dynamic_pointer_cast<Engine::RenderTexture>(material->GetTexture("_GrabTexture"));
}

void UIBlurImageCom::OnDisable()
{
    // Only the graphic lets go of the material; the component keeps it, and the next
    // UpdateMaterialPropertic attaches it again.
    if (Engine::Graphic* target = Target()) {
        target->SetMaterial(nullptr);
    }
}

void UIBlurImageCom::OnDestroy()
{
    if (resultTexture != nullptr) {
        resultTexture->Release();
        resultTexture.reset();
    }
    mShownCapture.reset();
}
