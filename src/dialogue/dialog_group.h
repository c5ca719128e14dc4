#pragma once

#include "dialogue/dialog_events.h"
#include "engine/scene/node.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace GDialog {

/// One animation of a role's layer: it starts at a percent of the line.
class OneDialogRoleAnim {
public:
    /// Stands for "no animation" in `anim_name`.
    static constexpr std::string_view NoAnim = "无";

    OneDialogRoleAnim() = default;
    void Copy(const OneDialogRoleAnim* other);

    std::int32_t keyPercent = 0;
    std::string anim_name;
    bool isLoop = false;
    float speed = 1.0f;
    bool isLockPose = false;
};

/// The animations of one animator layer: a default and a keyed list.
class DialogRoleAnim {
public:
    OneDialogRoleAnim default_Anim;
    std::vector<std::shared_ptr<OneDialogRoleAnim>> animList;
    bool isPlayDefaultAnim = true;
};

/// One blend-shape movement keyed to a line percent, or a mouth group to play.
class RoleFaceAnim {
public:
    static constexpr std::string_view MTH_A = "MTH_a";
    static constexpr std::string_view MTH_O = "MTH_o";
    static constexpr std::string_view MTH_E = "MTH_e";
    static constexpr std::string_view MTH_I = "MTH_i";
    static constexpr std::string_view MTH_U = "MTH_u";
    static constexpr std::string_view EYE_blk = "EYE_blk";
    static constexpr std::int32_t DefaultTime = 200;

    std::int32_t time = DefaultTime;
    std::int32_t keyPercent = 0;
    std::string blendSharpName;
    std::int32_t min = 45;
    std::int32_t max = 90;
    bool isGroup = false;
    std::int32_t GroupId = 0;
    bool isGroupLoop = false;
};

/// The eye or mouth movements of a role in one line: random blinks or keyed shapes.
class RoleFaceDetailAnim {
public:
    enum class FaceType : std::int32_t { Eye = 0, Mouth = 1 };

    bool isRandom = false;
    std::int32_t randomMin = 2000;
    std::int32_t randomMax = 7000;
    std::int32_t valueMin = 45;
    std::int32_t valueMax = 90;
    FaceType faceType = FaceType::Eye;
    std::vector<std::shared_ptr<RoleFaceAnim>> animList;
};

/// A named run of mouth shapes that face keys refer to by `Id`.
class RoleMouthAnimGroup {
public:
    std::int32_t Id = 0;
    std::string name;
    std::vector<std::shared_ptr<RoleFaceAnim>> animList;
};

/// The mouth-group file.
class AllMouthAnimGroup {
public:
    std::vector<std::shared_ptr<RoleMouthAnimGroup>> mouthGroup;
};

/// The global dialogue configuration file.
class DialogConfig {
public:
    /// Pause in auto mode between a finished line and the next.
    std::int32_t AutoNextDialogTime = 1000;
};

/// Where and how a role stands during one line, with its animations and effects.
class OneDialogRole {
public:
    /// Takes the role's table name and base scale.
    void Init();

    void Paste(const OneDialogRole& /*other*/) {}

    glm::vec2 positionOffset() const { return {positionOffsetX, positionOffsetY}; }

    void SetPositionOffset(const glm::vec2& offset);

    glm::vec3 eulerAngle() const { return {_eulerX, _eulerY, _eulerZ}; }

    void SetEulerAngle(const glm::vec3& euler);

    bool isFold = true;
    std::int32_t RoleID = 0;
    ModelPosType modelPosType = ModelPosType::Left;
    bool IsTeleportPosition = true;
    bool IsResetPositionToAnchorPos = true;
    float positionOffsetX = 0.0f;
    float positionOffsetY = 0.0f;
    std::int32_t model_Id = 0;
    float scaleInit = 0.0f;
    float scale = 1.0f;
    bool IsScaleGradually = false;
    float _eulerX = 0.0f;
    float _eulerY = 180.0f;
    float _eulerZ = 0.0f;
    bool IsEulerGradually = false;
    bool isShowWeapon = false;
    DialogRoleAnim bodyAnim;
    DialogRoleAnim faceAnim;
    RoleFaceDetailAnim eyeAnimList;
    RoleFaceDetailAnim mouthAnimList;
    std::shared_ptr<BaseDialogRoleEffect> specialEffect;
    std::shared_ptr<BaseDialogRoleEffect> enterEffect;
    std::shared_ptr<BaseDialogRoleEffect> exitEffect;

    std::string roleName = "null";
};

enum class BackGroundType : std::int32_t { SceneBg = 0, ImageBg = 2 };

/// A line's background: the live scene, or a full-screen picture.
class DialogBackGround {
public:
    BackGroundType bgType = BackGroundType::SceneBg;
    std::int32_t bgImageId = 0;
};

enum class PhotoPosTypeEnum : std::int32_t { Left = 0, Middle = 1, Right = 2 };

/// A picture shown beside a line's frame.
class OneDialogPhoto {
public:
    /// Shows the picture `AssetID` at its native size on `display` (a new object when none) and keeps that
    /// object; none, logged, when the picture does not load.
    Engine::Handle<Engine::Node> LoadPhoto(Engine::Handle<Engine::Node> display);
    /// Puts the display object under `anchor` at `PosOffset` and `PhotoScale`; false, logged, without either.
    bool SetParent(Engine::Handle<Engine::Node> anchor);

    std::int32_t AssetID = 0;
    PhotoPosTypeEnum PhotoPos = PhotoPosTypeEnum::Left;
    glm::vec3 PosOffset{0.0f};
    glm::vec3 PhotoScale{1.0f};
    glm::vec2 PhotoSize{0.0f};
    float AlphaValue = 1.0f;

    // Kept by the screen between lines.
    bool IsInUse = false;
    Engine::Handle<Engine::Node> PhotoObject;
};

enum class DialogStyleTypeEnum : std::int32_t {
    NormalStyle = 20510,
    VoiceOver = 20511,
    BubbleStyle = 20512,
    MovieStyle = 20513,
    OnlyTextStyle = 20514,
    HeadIconStyle = 20515,
};

/// One entry of a group: a line, a choice menu or a shown object.
class BaseDialog {
public:
    enum class DialogType : std::int32_t { Normal = 0, Options = 1, Exhibition = 2 };

    virtual ~BaseDialog() = default;

    /// Prepares the entry before it plays.
    virtual void Init() {}

    DialogType dialogType = DialogType::Normal;
    std::vector<std::shared_ptr<BaseDialogTriggerEvent>> DialogTriggerEventList;
    std::int32_t DialogGroupID = -1;

protected:
    explicit BaseDialog(DialogType type) : dialogType(type) {}
};

class MainDialog : public BaseDialog {
protected:
    using BaseDialog::BaseDialog;
};

/// A spoken line with its speaker, text, frame, roles, photos and background.
class OneDialog final : public MainDialog {
public:
    /// What the text says in place of the player's name when no player has logged in.
    static constexpr std::string_view PlayerNamePlaceholder = "玩家名字";

    OneDialog() : MainDialog(DialogType::Normal) {}

    /// Takes the text from the Dialog table and the speaker name from the DialogRole table, and prepares the roles.
    void Init() override;

    glm::vec2 DialogPosition() const { return {dialogPosX, dialogPosY}; }

    void SetDialogPosition(const glm::vec2& position);

    std::int32_t totalTime = 3000;
    std::int32_t RoleID = 0;
    std::int32_t RoleNameID = 0;
    bool IsShowFocusMask = false;
    std::int32_t RewardItemID = -1;
    bool IsForceLook = false;
    std::int32_t DialogID = 0;
    bool IsShowDialog = true;
    float CharsPerSecond = 0.1f;
    DialogStyleTypeEnum dialogStyleType = DialogStyleTypeEnum::NormalStyle;
    std::int32_t HeadIconAssetID = -1;
    std::int32_t JumpStageID = -1;
    std::int32_t RewardID = -1;
    float dialogPosX = 0.0f;
    float dialogPosY = -250.0f;
    DialogBackGround dialogBg;
    std::vector<std::shared_ptr<OneDialogRole>> showRoleList;
    std::vector<std::shared_ptr<OneDialogPhoto>> PhotoDataList;

    std::string dialogText;
    std::string sound = "null";
    std::string RoleName;
};

/// One choice of a menu: its label and the events run when it is taken.
class DialogOptionsData {
public:
    void RemoveEvent(const std::shared_ptr<BaseDialogTriggerEvent>& event);

    bool IsAllEventPass() const { return true; }

    std::int32_t DialogID = 0;
    std::vector<std::shared_ptr<BaseDialogTriggerEvent>> OptionEventList;
};

/// A choice menu.
class OptionDialog final : public MainDialog {
public:
    OptionDialog() : MainDialog(DialogType::Options) {}

    void AddOption(std::shared_ptr<DialogOptionsData> option) { option_list.push_back(std::move(option)); }

    /// Removes the choice at `index` when there is one.
    void DelOption(std::size_t index);

    bool isFold = false;
    std::vector<std::shared_ptr<DialogOptionsData>> option_list;
};

/// An object added to, shown on or hidden from the dialogue screen under a tag.
class ExhibitionDialog final : public MainDialog {
public:
    ExhibitionDialog() : MainDialog(DialogType::Exhibition) {}

    void Init() override { dialogType = DialogType::Exhibition; }

    std::string CustomTagName;
    std::int32_t AssetID = 0;
    bool IsShow = true;
    glm::vec2 Position{0.0f};
    std::string ShortName;
};

/// The kinds of choice-event condition, by `conditionType`.
enum class DECCondition : std::int32_t { Always = 0 };

/// A condition of a choice event; only "always" exists.
class BaseOptionsEventCondition {
public:
    virtual ~BaseOptionsEventCondition() = default;
    virtual std::int32_t conditionType() const = 0;
    virtual bool GetResult() const = 0;
};

class DECCondition_ALWAYS final : public BaseOptionsEventCondition {
public:
    std::int32_t conditionType() const override { return static_cast<std::int32_t>(DECCondition::Always); }

    bool GetResult() const override { return common; }

    bool common = false;
};

/// A choice's follow-up with its conditions; no group file holds one.
class DialogOptionsEventData {
public:
    enum class NextEventType : std::int32_t {
        Contiune = 0,
        Dialog = 1,
        ChangeMapCustomAttributeID = 2,
        ChangeActorTeam = 3
    };

    NextEventType nextEventType = NextEventType::Contiune;
    std::int32_t nextEventID = 0;
    std::int32_t EventValue = 0;
    std::vector<std::shared_ptr<BaseOptionsEventCondition>> conditions;

    /// True when every condition holds, asked in order up to the first that does not.
    bool IsAllConditionPass() const;
};

/// A dialogue group as read from its file: the entries in play order and the events run after the end.
class DialogGroup {
public:
    /// Stamps the group's id on its entries and itself on their events; called once after reading.
    void Init();

    std::int32_t ID = 0;
    std::string Description;
    std::vector<std::shared_ptr<BaseDialog>> DialogList;
    bool IsAutoTurnOffAI = true;
    bool IsAutoTurnOffMapEvent = true;
    std::vector<std::shared_ptr<BaseDialogTriggerEvent>> EventListAfterEnd;
};

} // namespace GDialog
