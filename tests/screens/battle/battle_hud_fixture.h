/*
 * Puts the sample's battle HUD on a test screen together with a local player and heroes. SetUp
 * writes the pictures and texts, registers the templates, makes the UI root and fixes the frame
 * time at 1/60 s. User creates the player and fills it with heroes from Hero, which gives each one
 * a table row and an active skill. Run then lets whole frames pass at that same rate.
 */
#pragma once

#include "actor/actor_data.h"
#include "actor/actor_factory.h"
#include "actor/base_actor.h"
#include "battle/combat/battle_skill.h"
#include "data/tables/rows/hero_tables.h"
#include "data/tables/rows/skill_table.h"
#include "engine/base/clock.h"
#include "engine/platform/window.h"
#include "engine/scene/world.h"
#include "protocol/Fight.pb.h"
#include "screens/battle/battle_hud_content.h"
#include "support/log_watch.h"
#include "ui/screen_fixture.h"

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace HudTesting {

constexpr int kHud = 20401;
constexpr int kSkillShow = 20407;
constexpr int kCardStage = 20408;
constexpr int kCard = 20409;
constexpr int kSelectTarget = 20410;
/// A plain template that stands in for a hero's skeletal art and for effects.
constexpr int kPlainArt = 7001;

/// The sample's battle HUD templates on the test screen, and heroes to show on them.
class HudTest : public Testing::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        // Pictures and texts are written before the templates are registered, so they are in place
        // when a screen opens.
        for (const char* picture : kHudPictures) {
            WritePicture(folders, picture);
        }
        WriteSampleTexts(folders);
        std::map<int, std::string> templates = {
            {kPlainArt, R"({"name": "Art", "components": [{"type": "RectTransform"}]})"}};
        for (const auto& [type, name] : HudTemplates()) {
            templates[type] = SampleTemplate(name);
        }
        Templates(templates);
        MakeUIRoot();
        Engine::Clock::Main().SetInjectedFrameTime(1.0 / 60.0);
    }

    void TearDown() override
    {
        // The clock is shared, so the fixed frame time is withdrawn before other tests run.
        Engine::Clock::Main().SetInjectedFrameTime(std::nullopt);
        // The player was given plain pointers to heroes that `actors` owns, so the player is
        // released first and the heroes after it.
        user.reset();
        actors.clear();
        ScreenTest::TearDown();
    }

    /// A hero of `grade` whose active skill costs `cost` SP.
    BaseActor* Hero(std::int32_t grade = 1, std::int32_t cost = 2000)
    {
        // Ids follow the number of heroes made so far: the first has unique id 1, hero id 100 and
        // skill id 9000, the second 2, 101 and 9001. The new actor must be added to `actors` only
        // at the end, or the ids within one hero would no longer match.
        auto data = std::make_shared<BattleHeroData>(static_cast<std::int64_t>(actors.size()) + 1, 1);
        data->TableData = std::make_shared<CSVHero>();
        data->TableData->SetHeroId(100 + static_cast<std::int32_t>(actors.size()));
        data->TableData->SetGrade(grade);
        // Every hero uses the plain template, so no skeletal art has to be loaded.
        data->TableData->SetSkeletonAssetId(kPlainArt);
        data->TableData->SetLittleBg(kPlainArt);
        data->Level = 7;
        data->CounterType = 0;
        std::shared_ptr<BaseActor> actor = ActorFactory::Instance().CreateActorRoot(data);
        actor->ActorType = EActorType::Hero;
        actor->UniqueId = static_cast<std::int64_t>(actors.size()) + 1;
        auto row = std::make_shared<CSVSkill>();
        row->SetSkillId(9000 + static_cast<std::int32_t>(actors.size()));
        row->SetUseType(static_cast<std::int32_t>(e_type_skill_use_type::SP));
        auto skill = std::make_shared<BattleSkill>(row, 1);
        skill->useConsume = cost;
        // The cast is not checked at run time. It relies on the factory making a BattleActor from
        // the hero data passed above.
        actor->AgentSkill = std::make_shared<PlayerSkillAgent>(static_cast<BattleActor*>(actor.get()));
        actor->AgentSkill->ActiveSkill = skill;
        actors.push_back(actor);
        // The pointer stays valid until TearDown clears `actors`, so the caller must not delete
        // it.
        return actor.get();
    }

    /// The local player with `count` heroes.
    std::shared_ptr<BattleUserPlayer> User(int count)
    {
        Proto::FightPlayer record;
        record.set_playerid(1);
        // The test has no setting, counter-type or sprite tables: each look-up is logged and the HUD goes on.
        for (const char* miss :
             {"Setting表没有这个数据", "出错了", "找不到资源ID", "资源ID无效", "该资源没有Sprite", "_sprite is null"}) {
            Testing::LogWatch::Current().Expect(miss);
        }
        user = std::make_shared<BattleUserPlayer>(&record);
        BattleUserPlayer::MaxSp = 5000;
        for (int i = 0; i < count; ++i) {
            user->AddHero(Hero());
        }
        return user;
    }

    /// Frames of 1/60 s until `seconds` have passed.
    static void Run(double seconds)
    {
        // Rounding to the nearest frame keeps a product just under a whole number from losing one.
        // 0.5 s gives 30 frames, and 0.01 s gives 0.6, rounded to 1.
        const int frames = static_cast<int>(std::lround(seconds * 60.0));
        for (int i = 0; i < frames; ++i) {
            Frame();
        }
    }

    std::shared_ptr<BattleUserPlayer> user;
    // Owns the heroes; its size also supplies the next hero's ids.
    std::vector<std::shared_ptr<BaseActor>> actors;
};

} // namespace HudTesting
