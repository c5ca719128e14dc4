/*
 * Gives game code typed access to managers that live in the hot-fix module. Each bridge is a
 * singleton made on first use; its constructor fetches the script objects once, and its methods
 * then call into them by type name, method name and argument count. `Destroy` drops the bridge
 * with the script objects it holds, and the next `Instance` fetches them afresh.
 */
#include "assets/hotfix/code_jump.h"
#include "assets/hotfix/data_mgr.h"
#include "assets/hotfix/hotfix_mgr.h"
#include "core/debug.h"

#include <memory>

namespace {

std::unique_ptr<DataMgr>& DataMgrSlot()
{
    static std::unique_ptr<DataMgr> slot;
    return slot;
}

std::unique_ptr<CodeJump>& CodeJumpSlot()
{
    static std::unique_ptr<CodeJump> slot;
    return slot;
}

// `what` names the script method in the error, so a wrong answer can be traced to its source; no
// default number stands in for it.
std::int32_t ToInt32(const Engine::Value& answer, const char* what)
{
    if (auto number = answer.TryGet<std::int32_t>()) {
        return *number;
    }
    throw Engine::BadValueAccess(std::string(what) + " answered " + Engine::Value::KindName(answer.GetKind()) +
                                 ", not a 32-bit integer");
}

// `count` selects the script method and must agree with the number of elements in `args`; nothing
// here compares the two. `args` is taken by value because the host wants a pointer to a list.
Engine::Value Call(std::string_view type, std::string_view method, int count, const Engine::Value& instance,
                   Engine::ValueList args)
{
    return HotfixMgr::Instance().CallMethod(type, method, count, instance, &args);
}

} // namespace

DataMgr& DataMgr::Instance()
{
    auto& slot = DataMgrSlot();
    if (slot == nullptr) {
        // The slot is filled only after the constructor returns, so if it throws, the slot stays
        // empty and the next call tries again.
        slot.reset(new DataMgr());
    }
    return *slot;
}

void DataMgr::Destroy()
{
    DataMgrSlot().reset();
}

DataMgr::DataMgr()
{
    HotfixMgr& host = HotfixMgr::Instance();
    // This object must come first, since the two getters below are called on it. A none answer is
    // logged and construction goes on, which leaves the field none for later calls.
    mHFDataMgrObject = host.CallStatciMethod("HFDataMgr", "get_Instance", 0, nullptr);
    if (mHFDataMgrObject.IsNone()) {
        Debug::LogError("DataMgr 获取失败");
    }
    mHFItemDataObject = host.CallMethod("HFDataMgr", "get_ItemData", 0, mHFDataMgrObject, nullptr);
    if (mHFItemDataObject.IsNone()) {
        Debug::LogError("ItemDataMgr 获取失败");
    }
    mHFHeroDataObject = host.CallMethod("HFDataMgr", "get_HeroData", 0, mHFDataMgrObject, nullptr);
    if (mHFHeroDataObject.IsNone()) {
        Debug::LogError("HeroDataMgr 获取失败");
    }
}

std::int32_t DataMgr::GetItemCount(std::int32_t itemId)
{
    return ToInt32(Call("ItemDataMgr", "GetItemCount", 1, mHFItemDataObject, {itemId}), "GetItemCount");
}

std::int32_t DataMgr::GetHeroLevel(std::int64_t heroUniqueId)
{
    return ToInt32(Call("HeroDataMgr", "GetHeroLevel", 1, mHFHeroDataObject, {heroUniqueId}), "GetHeroLevel");
}

std::int32_t DataMgr::GetHeroStar(std::int64_t heroUniqueId)
{
    return ToInt32(Call("HeroDataMgr", "GetHeroStar", 1, mHFHeroDataObject, {heroUniqueId}), "GetHeroStar");
}

CodeJump& CodeJump::Instance()
{
    auto& slot = CodeJumpSlot();
    if (slot == nullptr) {
        slot.reset(new CodeJump());
    }
    return *slot;
}

void CodeJump::Destroy()
{
    CodeJumpSlot().reset();
}

CodeJump::CodeJump()
{
    mHFObject = HotfixMgr::Instance().CallStatciMethod("HFCodeJump", "GetInstance", 0, nullptr);
    if (mHFObject.IsNone()) {
        Debug::LogError("HFCodeJump 获取失败");
    }
}

// The script's answer is discarded: true says that the call came back, not that a jump took place.
bool CodeJump::Jump(e_type_System jumpType, const Engine::Value& parameters, const Engine::Value& callback)
{
    Call("HFCodeJump", "Jump", 3, mHFObject, {jumpType, parameters, callback});
    return true;
}

bool CodeJump::CacheBattleJumpCode(e_type_System code)
{
    Call("HFCodeJump", "CacheBattleJumpCode", 1, mHFObject, {code});
    return true;
}

void CodeJump::CacheBattleJumpCodeData(e_type_System jumpType, const Engine::Value& parameters,
                                       const Engine::Value& callback)
{
    Call("HFCodeJump", "CacheBattleJumpCodeData", 3, mHFObject, {jumpType, parameters, callback});
}

void CodeJump::OpenPreJumpCodeData()
{
    Call("HFCodeJump", "OpenPreJumpCodeData", 0, mHFObject, {});
}

void CodeJump::CleanData()
{
    Call("HFCodeJump", "CleanData", 0, mHFObject, {});
}
