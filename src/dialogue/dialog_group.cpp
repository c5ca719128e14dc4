/*
 * Resolves the entries of a dialogue group from table rows and the current player into data ready
 * to play, and puts line photos on scene nodes. A group's setup stamps ids and back-pointers,
 * while each entry's own setup fetches texts and names, and a spoken line passes that setup on to
 * its roles. Missing rows and null list items are passed over, leaving the fields as they were. A
 * photo must load successfully before it can be parented, because parenting works on the node that
 * loading kept.
 */
#include "dialogue/dialog_group.h"

#include "assets/asset.h"
#include "assets/asset_manager.h"
#include "core/debug.h"
#include "data/player/user_player.h"
#include "data/tables/rows/story_tables.h"
#include "dialogue/ui_dialog.h"
#include "engine/canvas/image.h"
#include "engine/scene/node.h"

#include <algorithm>

namespace GDialog {

namespace {

// Texts are formats with one argument: {0} takes the name and doubled braces stand for one. Anything else that a
// formatter would refuse is a data error, and is shown as it stands rather than losing the line.
std::string FormatWithName(std::string_view format, std::string_view name)
{
    // One pass from left to right, so an inserted name is never scanned for braces itself. With
    // the name "Ann", "Hi {0} {{x}}" gives "Hi Ann {x}", and "{{0}}" gives the literal "{0}".
    std::string text;
    text.reserve(format.size() + name.size());
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format.compare(i, 3, "{0}") == 0) {
            text += name;
            i += 2;
        } else if ((format[i] == '{' || format[i] == '}') && i + 1 < format.size() && format[i + 1] == format[i]) {
            text += format[i];
            ++i;
        } else {
            text += format[i];
        }
    }
    return text;
}

const UserPlayer* Player()
{
    // The pointer is borrowed and may be null; callers test it and do not keep it.
    return UserPlayer::MyUserPlayer().get();
}

} // namespace

void OneDialogRoleAnim::Copy(const OneDialogRoleAnim* other)
{
    if (other != nullptr) {
        *this = *other;
    }
}

void OneDialogRole::Init()
{
    if (RoleID == 0) {
        return;
    }
    // Without a row, the name stays "null" and the base scale stays 0.
    if (const auto row = CSVDialogRole::GetDialogRole(RoleID)) {
        roleName = row->RoleName();
        scaleInit = static_cast<float>(row->DefaltScale());
    }
}

void OneDialogRole::SetPositionOffset(const glm::vec2& offset)
{
    positionOffsetX = offset.x;
    positionOffsetY = offset.y;
}

void OneDialogRole::SetEulerAngle(const glm::vec3& euler)
{
    _eulerX = euler.x;
    _eulerY = euler.y;
    _eulerZ = euler.z;
}

void OneDialog::Init()
{
    // Ids below 1 mean no text; asking the table for them would only log a miss.
    if (const auto row = DialogID > 0 ? CSVDialog::GetDialog(DialogID) : nullptr) {
        const UserPlayer* player = Player();
        dialogText = FormatWithName(row->StrDialog(), player != nullptr ? player->Name : PlayerNamePlaceholder);
        sound = row->Sound();
    }
    // The speaker name is settled by overwriting: the role's name first, then that of RoleNameID,
    // then the player's. Ids 5 and 7 give the name of row 7; ids 5 and 0 give the player's name,
    // or that of row 5 when there is no player.
    if (RoleID > 0) {
        if (const auto row = CSVDialogRole::GetDialogRole(RoleID)) {
            RoleName = row->RoleName();
        }
    }
    if (RoleNameID > 0) {
        if (const auto row = CSVDialogRole::GetDialogRole(RoleNameID)) {
            RoleName = row->RoleName();
        }
    }
    // Either id at 0 means the player speaks, whatever the other one named.
    if ((RoleID == 0 || RoleNameID == 0) && Player() != nullptr) {
        RoleName = Player()->Name;
    }
    for (const auto& role : showRoleList) {
        if (role != nullptr) {
            role->Init();
        }
    }
}

void OneDialog::SetDialogPosition(const glm::vec2& position)
{
    dialogPosX = position.x;
    dialogPosY = position.y;
}

void DialogOptionsData::RemoveEvent(const std::shared_ptr<BaseDialogTriggerEvent>& event)
{
    // Matches by pointer identity and removes the first match only.
    const auto found = std::find(OptionEventList.begin(), OptionEventList.end(), event);
    if (found != OptionEventList.end()) {
        OptionEventList.erase(found);
    }
}

void OptionDialog::DelOption(std::size_t index)
{
    if (index < option_list.size()) {
        // Later choices move down by one, so indexes held past this one go stale.
        option_list.erase(option_list.begin() + static_cast<std::ptrdiff_t>(index));
    }
}

bool DialogOptionsEventData::IsAllConditionPass() const
{
    // A condition that failed to read stands as null and is passed over, as null events are.
    return std::all_of(conditions.begin(), conditions.end(),
                       [](const auto& condition) { return condition == nullptr || condition->GetResult(); });
}

// ID must be set beforehand. Events receive a raw pointer to this object, so the group has to stay
// at its address while they use it.
void DialogGroup::Init()
{
    for (const auto& entry : DialogList) {
        if (entry == nullptr) {
            continue;
        }
        entry->DialogGroupID = ID;
        for (const auto& event : entry->DialogTriggerEventList) {
            if (event != nullptr) {
                event->BelongToDialog = this;
            }
        }
    }
    for (const auto& event : EventListAfterEnd) {
        if (event != nullptr) {
            event->BelongToDialog = this;
        }
    }
}

// --- photos ---

Engine::Handle<Engine::Node> OneDialogPhoto::LoadPhoto(Engine::Handle<Engine::Node> display)
{
    const auto asset =
        Hearth::AssetManager::AssetManager::Instance().LoadAsset<Hearth::AssetManager::ImageAsset>(AssetID);
    const auto sprite = asset != nullptr ? asset->UiSprite() : nullptr;
    // Checked before the display is touched, so a failed load creates no node and leaves the old
    // picture and PhotoObject in place.
    if (sprite == nullptr || sprite->texture == nullptr) {
        Debug::LogError("加载资源失败，请检查，资源ID是：{}", AssetID);
        return {};
    }
    if (!display) {
        display = Engine::Node::Create("Photo");
    }
    if (!display) {
        return {};
    }
    // An existing image component is reused, which lets one node serve successive photos.
    Engine::Handle<Engine::RawImage> image = display->GetComponent<Engine::RawImage>();
    if (!image) {
        image = display->AddComponent<Engine::RawImage>();
    }
    if (!image) {
        Debug::LogError("尝试创建组件，但是组件为空，请检查!");
        return {};
    }
    image->SetTexture(sprite->texture);
    // Follows the texture assignment, since the native size comes from the texture.
    SetRawImageNativeSize(image);
    PhotoObject = display;
    return display;
}

bool OneDialogPhoto::SetParent(Engine::Handle<Engine::Node> anchor)
{
    if (!anchor) {
        Debug::LogError("尝试设置父节点，但是父节点为空！");
        return false;
    }
    if (!PhotoObject) {
        Debug::LogError("尝试设置父节点，但是本节点为空，请检查！");
        return false;
    }
    // Parenting comes first so that the offset and scale apply relative to the anchor.
    PhotoObject->SetParent(anchor, false);
    PhotoObject->SetLocalPosition(PosOffset);
    PhotoObject->SetLocalScale(PhotoScale);
    return true;
}

} // namespace GDialog
