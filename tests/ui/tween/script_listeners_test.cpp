/*
 * Lua functions are hooked onto a button, a drag check, a tween and a tween group, then the C++
 * side drives those components and compares what the script heard. The script appends a note for
 * each event to one shared list, and reading that list back checks both the arguments and the
 * order of the calls. Unhooking and a refused listener are tried on the same objects afterwards.
 */
#include "assets/hotfix/hotfix_fixture.h"
#include "assets/hotfix/lua_state.h"
#include "engine/canvas/pointer_events.h"
#include "engine/scene/node.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/world.h"
#include "ui/tween/tween_graphic.h"
#include "ui/tween/ui_animation_group.h"
#include "ui/widgets/nf_button.h"
#include "ui/widgets/scroll_components.h"

#include <gtest/gtest.h>

namespace {

/// Script screens hook their handlers onto buttons, drag checks, tweens and tween groups.
class ScriptListenersTest : public Testing::HotfixTest {
protected:
    // The base teardown runs while the components that hold script functions still exist; the
    // world is emptied after it.
    void TearDown() override
    {
        HotfixTest::TearDown();
        Engine::World::Reset();
    }

    // The argument count comes from the list itself, so Hook, declared with 4 parameters, gets 4
    // when four components are passed.
    static Engine::Value Call(std::string_view method, Engine::ValueList args)
    {
        return HotfixMgr::Instance().CallStatciMethod("Listeners", method, static_cast<int>(args.size()), &args);
    }

    // Reading also empties the script's list, so a second call returns just what came in since the
    // first. The result is dereferenced unchecked, so the script must return a string, as it does
    // even for an empty list.
    std::string Heard() { return *Call("Heard", {}).TryGet<std::string>(); }
};

// The handlers are file-level locals, so Hook and Unhook name the same function values; removal
// depends on that identity.
constexpr const char* kModule = R"lua(
local L = Class("Listeners")
local heard = {}
local function note(text) heard[#heard + 1] = text end
local function onPress(data, button, held) note("press " .. tostring(held) .. " " .. tostring(data ~= nil)) end
local function onEnter(data, button) note("enter " .. button.mScaleTo[1]) end
local function onDown(data, button) note("down " .. data.pointerId) end
local function onDrag(data) note(string.format("drag %g", data.delta[1])) end
local function onDragEnd(data) note("drag end") end
local function onTween(tween) note("tween " .. tween.duration) end
local function onGroup(group) note("group " .. group.forwardGroup) end
L:Static("Hook", 4, function(button, check, tween, group)
    -- Adding a listener again keeps it once.
    button:AddOnPress(onPress)
    button:AddOnPress(onPress)
    button:AddOnPointerEnter(onEnter)
    button:AddOnPointerDown(onDown)
    button:AddOnPointerExit(nil)
    check:AddListenerOnDraging(onDrag)
    check:AddLIstenerOnDragEnd(onDragEnd)
    tween:AddOnFinished(onTween)
    tween:AddOnFinished(onTween)
    group.on_finish:AddListener(onGroup)
end)
L:Static("Unhook", 2, function(tween, group)
    tween:RemoveOnFinished(onTween)
    group.on_finish:RemoveListener(onGroup)
end)
L:Static("Wrong", 1, function(button) button:AddOnPress(42) end)
L:Static("Heard", 0, function() local text = table.concat(heard, ", "); heard = {}; return text end)
)lua";

TEST_F(ScriptListenersTest, ScriptFunctionsHearButtonsDragsTweensAndGroupsOnce)
{
    Packaged(kModule);
    HotfixMgr::Instance().Init();
    auto node = Engine::Node::Create("button");
    node->AddComponent<Engine::RectTransform>();
    auto button = node->AddComponent<NFButton>();
    // 0.5 is exact in binary, so the script prints it as "0.5".
    button->SetScaleTo(glm::vec3(0.5f));
    auto check = node->AddComponent<NFDragCheck>();
    auto tween = node->AddComponent<TweenUIAlpha>();
    // A play that has to enable its tween would otherwise play it from the enabling too, and a
    // zero duration could then be noted twice.
    tween->SetIsResetAndPlayOnEnable(false);
    tween->duration = 0.0f;
    auto group = node->AddComponent<UIAnimationGroup>();
    group->forwardGroup = 7;
    Call("Hook", {button, check, tween, group});

    Engine::PointerEventData data;
    data.pointerId = 3;
    data.delta = {4.0f, 0.0f};
    button->OnPointerEnter(data);
    button->OnPointerDown(data);
    button->OnPointerUp(data);
    // The exit listener was added as nil, so this leaves no note.
    button->OnPointerExit(data);
    check->OnDrag(data);
    check->OnEndDrag(data);
    tween->PlayForward();
    group->on_finish.Fire(*group);
    EXPECT_EQ(Heard(), "enter 0.5, down 3, press false true, drag 4, drag end, tween 0.0, group 7");

    Call("Unhook", {tween, group});
    tween->PlayForward();
    group->on_finish.Fire(*group);
    EXPECT_EQ(Heard(), "");

    // Only a function (or nothing) is a listener; anything else fails the script call.
    EXPECT_THROW(Call("Wrong", {button}), ScriptError);
}

} // namespace
