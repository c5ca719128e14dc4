#pragma once

#include "data/player/user_player.h"
#include "ui/guide/guide_manager.h"
#include "ui/guide/ui_guide.h"
#include "ui/screen_fixture.h"

#include <string>
#include <vector>

namespace Testing {

/// The screen framework with the sample's guide screen (22135), toast stack and message box, a town screen (20014)
/// whose button is bound as "stageList", a profile, and requests caught instead of sent.
class GuideTest : public ScreenTest {
public:
    /// A guide whose root is a sequence of the given node elements.
    static std::string Sequence(const std::string& nodes);

protected:
    /// The sample game's template of that name, without its sprites.
    static std::string SampleTemplate(const std::string& name);
    static std::string TownTemplate();

    void SetUp() override;

    /// Writes "Data/Guide/setting.txt" and one guide file per id.
    void Guides(const std::string& setting, const std::vector<std::pair<int, std::string>>& files);

    static GuideManager& Guide() { return GuideManager::Instance(); }

    /// One frame of the screens and the guide.
    static void Tick(float dt = 1.0f / 60.0f);

    std::shared_ptr<UserPlayer> player;
    std::vector<std::int32_t> sent;
    std::vector<std::int32_t> sentGuideIds;
};

} // namespace Testing
