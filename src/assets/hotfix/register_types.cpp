#include "assets/hotfix/register_types.h"

#include "assets/hotfix/code_jump.h"
#include "engine/base/type_registry.h"

namespace {

/// The script name "CodeJump": the module caches and opens jumps through the same bridge as the game.
struct CodeJumpScript {};

bool Jump(e_type_System jumpType, Engine::Value parameters, Engine::Value callback)
{
    return CodeJump::Instance().Jump(jumpType, parameters, callback);
}

bool CacheBattleJumpCode(e_type_System code)
{
    return CodeJump::Instance().CacheBattleJumpCode(code);
}

void CacheBattleJumpCodeData(e_type_System jumpType, Engine::Value parameters, Engine::Value callback)
{
    CodeJump::Instance().CacheBattleJumpCodeData(jumpType, parameters, callback);
}

void OpenPreJumpCodeData()
{
    CodeJump::Instance().OpenPreJumpCodeData();
}

void CleanData()
{
    CodeJump::Instance().CleanData();
}

} // namespace

void RegisterHotfixTypes(Engine::TypeRegistry& types)
{
    types.Add<CodeJumpScript>("CodeJump")
        .StaticMethod("Jump", &Jump)
        .StaticMethod("CacheBattleJumpCode", &CacheBattleJumpCode)
        .StaticMethod("CacheBattleJumpCodeData", &CacheBattleJumpCodeData)
        .StaticMethod("OpenPreJumpCodeData", &OpenPreJumpCodeData)
        .StaticMethod("CleanData", &CleanData);
    types.AddEnum<e_type_System>("e_type_System")
        .Value("none", e_type_System::none)
        .Value("main", e_type_System::main)
        .Value("playerInfo", e_type_System::playerInfo)
        .Value("heroCardMain", e_type_System::heroCardMain)
        .Value("heroDetail", e_type_System::heroDetail)
        .Value("heroEquip", e_type_System::heroEquip)
        .Value("heroUpLevel", e_type_System::heroUpLevel)
        .Value("heroUpStar", e_type_System::heroUpStar)
        .Value("heroAwake", e_type_System::heroAwake)
        .Value("shop", e_type_System::shop)
        .Value("EnteryPanel", e_type_System::EnteryPanel)
        .Value("Chapter", e_type_System::Chapter)
        .Value("ChapterComment", e_type_System::ChapterComment)
        .Value("EquipDup", e_type_System::EquipDup)
        .Value("HeroRecruit", e_type_System::HeroRecruit)
        .Value("ItemInfoDetial", e_type_System::ItemInfoDetial)
        .Value("EndlessMode", e_type_System::EndlessMode)
        .Value("Mail", e_type_System::Mail);
}
