#pragma once

#include "engine/base/handle.h"
#include "ui/ui_handler.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class TimeLineGradualTypeWriter;

namespace Engine {
class Node;
class RawImage;
class Text;
} // namespace Engine

/// The text frame of a dialogue line: speaker name, head icon and the line's text, typed by the typewriter on the
/// content text one row at a time. Its screen id is the line's style. `StartDialog` reports the end of the text
/// through its finish callback once; the cut-scene line track drives the same frame.
class UIDialog : public UIHandler {
public:
    using FinishCallback = std::function<void()>;

    struct mTags {
        static constexpr const char* NameWithBG = "NameWithBG";
        static constexpr const char* Content = "Content";
        static constexpr const char* HeadIcon = "HeadIcon";
    };

    /// Rows typed per chunk.
    static constexpr int mRowNumber = 1;

    void OnInit() override;

    /// Shows the speaker and types `text` chunk by chunk; `finish` runs when the whole text is shown.
    void StartDialog(const std::string& name, const std::string& text, std::int32_t headIconAssetId,
                     float secondsPerCharacter, FinishCallback finish);
    /// The frame at (x, y) of its parent, its transform reset first.
    void SetDialogPos(float x, float y);
    /// Hides the icon below 1, otherwise shows the asset's picture.
    void SetHeadIcon(std::int32_t assetId);
    virtual void SetName(const std::string& name);
    /// Shows the current chunk whole now; that ends the chunk, so the next one starts or the line ends.
    void TypeWriterFinish();
    void StopTypeWriter();
    void StartTypeWriter(const std::string& text, float secondsPerCharacter);
    void StartOneTypeWriter(std::vector<std::string> chunks, float secondsPerCharacter);
    /// `text` cut into chunks of one row of `width` units of the content text.
    std::vector<std::string> SplitStr(const std::string& text, int width) const;
    /// The cut itself: a running width of the characters' advances, a chunk ending before the character that
    /// brings it above `width` less that character's advance.
    static std::vector<std::string> SplitByAdvances(std::u32string_view characters, const std::vector<float>& advances,
                                                    int width);
    void PauseWriteEffect();
    void ContinueWriteEffect();
    void CallbackOnTypeWriterFinish();
    /// The speaker name shows exactly when `show`.
    void SetAllState(bool show);

    Engine::Handle<Engine::Text> GetContentText() const { return mContentTxt; }

    Engine::Handle<TimeLineGradualTypeWriter> GetTypeWriter() const { return mTargetWriter; }

protected:
    Engine::Handle<Engine::Text> mRoleNameTxt;
    Engine::Handle<Engine::Text> mContentTxt;
    Engine::Handle<Engine::RawImage> mHeadIcon;
    Engine::Handle<TimeLineGradualTypeWriter> mTargetWriter;
    FinishCallback mOnFinsh;
};

/// The frame of the normal styles: a name background shown with a name, a next-line icon and a second speaker.
class UIDialogFrameForNormal : public UIDialog {
public:
    struct mTags {
        static constexpr const char* SecondHeadIcon = "SecondHeadIcon";
        static constexpr const char* SecondNameText = "SecondNameText";
        static constexpr const char* SecondPeopleZone = "SecondPeopleZone";
        static constexpr const char* NameBG = "NameBG";
        static constexpr const char* NextIcon = "NextIcon";
    };

    void OnInit() override;
    /// The name, its background shown exactly when the name is not empty.
    void SetName(const std::string& name) override;
    void SetNextIconState(bool show);
    /// With an icon id above 0 the second speaker shows with that icon and name; otherwise nothing changes.
    void SetSecondPeopleInfomation(std::int32_t headIconId, const std::string& name);

private:
    Engine::Handle<Engine::RawImage> mSecondHeadIcon;
    Engine::Handle<Engine::Text> mSecondNameText;
    Engine::Handle<Engine::Node> mSecondPeopleZone;
    Engine::Handle<Engine::Node> mNameBG;
    Engine::Handle<Engine::Node> mNextIcon;
};

namespace GDialog {

/// Sizes a raw image to its texture's pixels.
void SetRawImageNativeSize(Engine::Handle<Engine::RawImage> image);

} // namespace GDialog
