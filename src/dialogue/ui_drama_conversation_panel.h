#pragma once

#include "core/event/event_manager.h"
#include "ui/ui_handler.h"

#include <memory>
#include <string>
#include <vector>

class GaussianBlurEffect;

namespace Engine {
class Button;
class Image;
class Material;
class Node;
class RawImage;
class RecyclingList;
class RectTransform;
class RenderTexture;
class Text;
} // namespace Engine

/// One row of the conversation log: the speaker's name and head icon, or the no-speaker look, and the line.
class UIDramaConversationItem : public UIHandler {
public:
    struct mTags {
        static constexpr const char* NameText = "NameText";
        static constexpr const char* ContentText = "ContentText";
        static constexpr const char* HeadIcon = "HeadIcon";
        static constexpr const char* HeadIconZone = "HeadIconZone";
        static constexpr const char* NoOneZone = "NoOneZone";
    };

    void OnInit() override;
    /// `headIcon` is an asset as text ("id" or "id,sprite"); empty, or a picture that does not load, shows the
    /// row without a speaker.
    void Refresh(const std::string& name, const std::string& content, const std::string& headIcon);

private:
    Engine::Handle<Engine::Text> mNameText;
    Engine::Handle<Engine::Text> mContentText;
    Engine::Handle<Engine::Image> mHeadIcon;
    Engine::Handle<Engine::Node> mHeadIconZone;
    Engine::Handle<Engine::Node> mNoOneZone;
};

/// The conversation log of the running cut-scene over a blurred capture of the screen. While open it pauses the
/// story stage, all sound and the cut-scene; closing gives all three back and returns both textures it owns.
class UIDramaConversationPanel : public UIHandler {
public:
    static constexpr std::int32_t ScreenId = 22174;
    /// Rows the recycling list keeps.
    static constexpr int ShownRows = 5;

    struct mTags {
        static constexpr const char* ReturnButton = "ReturnButton";
        static constexpr const char* ItemGrid = "ItemGrid";
        static constexpr const char* UIDramaConversationItem = "UIDramaConversationItem";
        static constexpr const char* ScrollRect = "ScrollRect";
        static constexpr const char* Image_A = "Image_A";
        static constexpr const char* ScrollBar = "ScrollBar";
    };

    /// Opens the log over `capture`, which the panel then owns, and pauses stage, sound and cut-scene.
    static void ShowUI(std::shared_ptr<Engine::RenderTexture> capture);
    /// Opens the log over a capture of the main camera's image; scripts open it so.
    static void ShowOverMainCamera();

    void OnInit() override;
    void OnClose() override;
    void OnClickBtn(const std::string& tag, Engine::Handle<Engine::Node> node) override;

    void InitData(std::shared_ptr<Engine::RenderTexture> capture);
    void Refresh();
    /// Blurs the capture into a texture of its own, gives the capture back and shows the blur.
    void PauseBefore();
    /// Holds the text of the dialogue screen's current frame.
    void PauseAfter();

    Engine::Handle<Engine::RecyclingList> RecycleList() const { return mRecycleList; }

    const std::shared_ptr<Engine::RenderTexture>& BlurTexture() const { return mTempBlurTexture; }

private:
    void OnChangeSceneStartFadeOut(const EventManager::EventArgs* args);
    void TakePauses();
    void ReleaseTaken();

    Engine::Handle<Engine::Button> mReturnButton;
    Engine::Handle<Engine::Node> mItemGrid;
    std::shared_ptr<UIDramaConversationItem> mItemSample;
    Engine::Handle<Engine::RecyclingList> mRecycleList;
    Engine::Handle<Engine::RawImage> mImageA;
    Engine::Handle<Engine::Node> mScrollBar;
    std::shared_ptr<Engine::RenderTexture> mCaptureTexture;
    std::shared_ptr<Engine::RenderTexture> mTempBlurTexture;
    std::shared_ptr<Engine::Material> mShowMaterial;
    Engine::Handle<GaussianBlurEffect> mImageABlurEffect;
    std::vector<std::shared_ptr<UIDramaConversationItem>> mItemList;
    Engine::Handle<Engine::RectTransform> mItemGridRect;
    Engine::Handle<Engine::RectTransform> mScrollTransRect;

    // The pauses the panel took, given back once.
    bool mPausedStage = false;
    bool mPausedSound = false;
    bool mPausedTimeline = false;
};
