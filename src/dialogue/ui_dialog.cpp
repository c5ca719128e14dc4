/*
 * Runs one dialogue frame: it fills in the speaker and icon, cuts the text into chunks that fit
 * the content text's width and hands them to the typewriter one after another. StartDialog leads
 * through StartTypeWriter and SplitStr to StartOneTypeWriter, whose listener on the writer's
 * finish event calls it again with the remaining chunks; an empty remainder runs the finish
 * callback. Parts of the template may be absent, so their handles are tested before use. OnInit
 * must run first, as it fills these handles.
 */
#include "dialogue/ui_dialog.h"

#include "core/debug.h"
#include "dialogue/time_line_gradual_type_writer.h"
#include "engine/base/utf8.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/canvas/ui_texture.h"
#include "engine/scene/node.h"
#include "engine/scene/rect_transform.h"
#include "engine/text/text_generator.h"
#include "ui/utility/ui_utility.h"

#include <utility>

void GDialog::SetRawImageNativeSize(Engine::Handle<Engine::RawImage> image)
{
    if (!image || image->Texture() == nullptr) {
        return;
    }
    image->Rect().SetSizeDelta(image->Texture()->Size());
}

// --- frame ---

void UIDialog::OnInit()
{
    mRoleNameTxt = GetComByTag<Engine::Text>(mTags::NameWithBG, false);
    mContentTxt = GetComByTag<Engine::Text>(mTags::Content, false);
    mHeadIcon = GetComByTag<Engine::RawImage>(mTags::HeadIcon, false);
    if (mContentTxt) {
        mTargetWriter = mContentTxt->GetNode().GetComponent<TimeLineGradualTypeWriter>();
    }
    // The frame still works without a writer: StartOneTypeWriter then reports the text as finished
    // at once.
    if (!mTargetWriter) {
        Debug::LogError("无法获得 TimeLineGradualTypeWriter，请检查Template!");
    }
}

void UIDialog::StartDialog(const std::string& name, const std::string& text, std::int32_t headIconAssetId,
                           float secondsPerCharacter, FinishCallback finish)
{
    // Stored before the typewriter starts, because an empty text or a missing writer runs the
    // callback inside this very call.
    mOnFinsh = std::move(finish);
    if (mRoleNameTxt) {
        mRoleNameTxt->SetContent(name);
    }
    if (mHeadIcon) {
        // Lines without a head icon name none (-1): nothing to load, and nothing to complain of.
        const bool shown = headIconAssetId > 0 && UIUtility::SetRawImage(mHeadIcon, headIconAssetId);
        mHeadIcon->GetNode().SetActive(shown);
        if (shown) {
            GDialog::SetRawImageNativeSize(mHeadIcon);
        }
    }
    // Switches the writer off, so that the SetEnabled(true) in StartOneTypeWriter is a change of
    // state and OnEnable starts the new reveal.
    StopTypeWriter();
    StartTypeWriter(text, secondsPerCharacter);
}

void UIDialog::SetDialogPos(float x, float y)
{
    const Engine::Handle<Engine::Node> root = GetUIObject();
    if (!root) {
        return;
    }
    UIUtility::ResetTransform(root, true);
    if (const auto rect = root->GetComponent<Engine::RectTransform>()) {
        rect->SetAnchoredPosition({x, y});
    }
}

void UIDialog::SetHeadIcon(std::int32_t assetId)
{
    if (!mHeadIcon) {
        return;
    }
    if (assetId < 1) {
        mHeadIcon->GetNode().SetActive(false);
        return;
    }
    mHeadIcon->GetNode().SetActive(true);
    UIUtility::SetRawImage(mHeadIcon, assetId);
}

void UIDialog::SetName(const std::string& name)
{
    if (mRoleNameTxt) {
        mRoleNameTxt->SetContent(name);
    }
}

void UIDialog::TypeWriterFinish()
{
    if (!mTargetWriter) {
        return;
    }
    mTargetWriter->SetIsFinish(true);
    // SetIsFinish raises no event, so it is fired here. A disabled writer has no chunk under way,
    // and firing then would run the last listener again and report the same text twice.
    if (mTargetWriter->Enabled()) {
        mTargetWriter->OnAnimationFinish().Fire();
    }
}

void UIDialog::StopTypeWriter()
{
    if (mTargetWriter && mTargetWriter->Enabled()) {
        mTargetWriter->StopAnimation();
        mTargetWriter->SetEnabled(false);
    }
}

void UIDialog::StartTypeWriter(const std::string& text, float secondsPerCharacter)
{
    if (mTargetWriter) {
        // Clears the flag the previous text left, or UpdateMeshByPercentage would return early and
        // the finish event would not come.
        mTargetWriter->SetIsFinish(false);
    }
    const int width = mContentTxt ? static_cast<int>(mContentTxt->Rect().GetRect().width) : 0;
    StartOneTypeWriter(SplitStr(text, width), secondsPerCharacter);
}

void UIDialog::StartOneTypeWriter(std::vector<std::string> chunks, float secondsPerCharacter)
{
    // For chunks A, B and C the first call shows A and keeps B and C in the listener; the last
    // listener holds an empty list, which ends here in the finish callback.
    if (chunks.empty() || !mTargetWriter || !mContentTxt) {
        if (mTargetWriter) {
            mTargetWriter->SetEnabled(false);
        }
        CallbackOnTypeWriterFinish();
        return;
    }
    mContentTxt->SetContent(chunks.front());
    chunks.erase(chunks.begin());
    mTargetWriter->SetSecondPerCharacter(secondsPerCharacter);
    // Must be set before the writer is enabled, as OnEnable reads it to choose between starting
    // and waiting.
    mTargetWriter->SetStartAnimOnEnable(true);
    // The listener replaces itself from inside the event it answers; the event allows that.
    TimeLineGradualTypeWriter::AnimationFinishEvent& finished = mTargetWriter->OnAnimationFinish();
    // Without this the listener of the previous chunk would stay connected and one event would
    // advance twice. It removes listeners connected from elsewhere too.
    finished.Clear();
    // A weak pointer: the writer's event must not keep the frame alive, and a frame already gone
    // is left alone.
    const std::weak_ptr<UIHandler> self = weak_from_this();
    finished.Connect([self, rest = std::move(chunks), secondsPerCharacter]() {
        const auto frame = std::static_pointer_cast<UIDialog>(self.lock());
        if (frame == nullptr) {
            return;
        }
        if (frame->mTargetWriter) {
            frame->mTargetWriter->SetEnabled(false);
        }
        frame->StartOneTypeWriter(rest, secondsPerCharacter);
    });
    mTargetWriter->SetEnabled(true);
}

std::vector<std::string> UIDialog::SplitStr(const std::string& text, int width) const
{
    if (text.empty()) {
        Debug::LogError("尝试分割字符串，但是输入的字符串为空！");
        return {};
    }
    // Cuts are made between code points, so no chunk ends inside a UTF-8 sequence.
    const std::u32string characters = Engine::Utf8::Decode(text);
    std::vector<float> advances(characters.size(), 0.0f);
    if (mContentTxt) {
        // Each character at the text's size in the plain style, laid out on one unbroken row.
        Engine::TextSettings settings = mContentTxt->Settings();
        settings.richText = false;
        settings.wrap = false;
        settings.truncate = false;
        Engine::TextGenerator generator;
        generator.Populate(text, settings);
        const auto& laid = generator.Characters();
        for (std::size_t i = 0; i < advances.size() && i < laid.size(); ++i) {
            advances[i] = laid[i].advance;
        }
    }
    return SplitByAdvances(characters, advances, width);
}

// Seven characters of advance 30 at width 100: the sum reaches 90 at the third, above 100 - 30, so
// a cut falls at 2; the sum restarts at 0 and the next cut falls at 5. The chunks hold 2, 3 and 2
// characters. If all characters are wider than the row, each gets a chunk of its own.
std::vector<std::string> UIDialog::SplitByAdvances(std::u32string_view characters, const std::vector<float>& advances,
                                                   int width)
{
    std::vector<std::size_t> cuts{0};
    float running = 0.0f;
    for (std::size_t i = 0; i < characters.size(); ++i) {
        const float advance = i < advances.size() ? advances[i] : 0.0f;
        running += advance;
        if (running > static_cast<float>(width) - advance) {
            // The character that overflows opens the next chunk; its advance is not carried over. No cut falls
            // before the first character: that would make an empty row that types for nothing.
            if (i > cuts.back()) {
                cuts.push_back(i);
            }
            running = 0.0f;
        }
    }
    cuts.push_back(characters.size());
    std::vector<std::string> chunks;
    for (std::size_t c = 0; c + 1 < cuts.size(); ++c) {
        chunks.push_back(Engine::Utf8::Encode(characters.substr(cuts[c], cuts[c + 1] - cuts[c])));
    }
    return chunks;
}

void UIDialog::PauseWriteEffect()
{
    if (mTargetWriter) {
        mTargetWriter->PauseAnimation();
    }
}

void UIDialog::ContinueWriteEffect()
{
    if (mTargetWriter) {
        mTargetWriter->ContinueAnimation();
    }
}

void UIDialog::CallbackOnTypeWriterFinish()
{
    if (mOnFinsh) {
        mOnFinsh();
    }
}

void UIDialog::SetAllState(bool show)
{
    if (mRoleNameTxt) {
        mRoleNameTxt->GetNode().SetActive(show);
    }
}

// --- normal frame ---

void UIDialogFrameForNormal::OnInit()
{
    UIDialog::OnInit();
    mSecondHeadIcon = GetComByTag<Engine::RawImage>(mTags::SecondHeadIcon, false);
    mSecondNameText = GetComByTag<Engine::Text>(mTags::SecondNameText, false);
    mSecondPeopleZone = GetBindObject(mTags::SecondPeopleZone);
    mNameBG = GetBindObject(mTags::NameBG);
    mNextIcon = GetBindObject(mTags::NextIcon);
    if (mSecondPeopleZone) {
        mSecondPeopleZone->SetActive(false);
    }
}

void UIDialogFrameForNormal::SetName(const std::string& name)
{
    UIDialog::SetName(name);
    if (mNameBG) {
        mNameBG->SetActive(!name.empty());
    }
}

void UIDialogFrameForNormal::SetNextIconState(bool show)
{
    if (mNextIcon) {
        mNextIcon->SetActive(show);
    }
}

void UIDialogFrameForNormal::SetSecondPeopleInfomation(std::int32_t headIconId, const std::string& name)
{
    if (headIconId <= 0) {
        return;
    }
    if (mSecondPeopleZone) {
        mSecondPeopleZone->SetActive(true);
    }
    // A picture that fails to load leaves the old size, while the name below is written all the
    // same.
    if (mSecondHeadIcon && UIUtility::SetRawImage(mSecondHeadIcon, headIconId)) {
        GDialog::SetRawImageNativeSize(mSecondHeadIcon);
    }
    if (mSecondNameText) {
        mSecondNameText->SetContent(name);
    }
}
