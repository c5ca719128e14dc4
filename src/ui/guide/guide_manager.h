#pragma once

#include "core/global/singleton.h"
#include "engine/base/handle.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class BaseNode;
class BTNode;
class UIGuide;
class UIHandler;

namespace Engine {
class Node;
}

/// Loads the tutorial guides the player has not finished, ticks them each frame, lets one of them run at a time over
/// the guide screen, and records a finished guide as one bit of the profile and on the game server. Main thread only.
class GuideManager final : public Singleton<GuideManager> {
public:
    /// The ids listed in "Data/Guide/setting.txt", in load order.
    struct GuideSetting {
        std::vector<std::int32_t> LoadIDList;
    };

    inline static const std::string GuideFilePath = "Data/Guide";

    /// Drops everything, then loads the unfinished guides and, when one loaded, creates the guide screen hidden.
    void Init();
    /// Ends a running guide without recording it (its step leaves and its pauses are cleared), closes the guide
    /// screen and forgets every tree.
    void ClearData();
    /// Ticks the running guide, or every loaded tree while none runs. Nothing ticks offline.
    void Update(float seconds, std::int32_t milliseconds);

    /// Makes the guide the running one; `testMode` also starts a finished guide. False (logged) while another runs,
    /// for a finished guide outside test mode and for a guide that cannot be loaded.
    bool StartGuid(std::int32_t guideId, bool testMode);
    /// Records the running guide and ends it (nothing is recorded without one), then hides the mask and clears the
    /// stage pauses.
    void EndCurrentRunningGuide();
    /// Records the running guide without ending it; logged without one.
    void RecordCurrentGuideFinish();

    /// Bit (id mod 64) of the profile's guide field; false without a profile.
    bool GuideIsComplete(std::int32_t guideId) const;
    /// Sets bit (id mod 64) and tells the server the id, when a profile exists.
    void SetPlayerGuideStatusValue(std::int32_t guideId);

    /// The object bound under `tag` in the screen or its inner screens, or empty.
    Engine::Handle<Engine::Node> GetUIBindObject(const std::shared_ptr<UIHandler>& screen, const std::string& tag);

    void SetMaskActive(bool show, float alpha, bool tween, float duration);
    void SetTopMaskActive(bool show);

    bool IsPlayingGuide() const { return mCurrentRunNode != nullptr; }

    std::int32_t CurrentGuideID() const { return mCurrentGuideId; }

    void SetCurrentGuideID(std::int32_t id) { mCurrentGuideId = id; }

    /// The guide screen, or none.
    std::shared_ptr<UIGuide> GuideUIHandler() const;

    /// The loaded trees in tick order.
    const std::vector<std::shared_ptr<BTNode>>& TotalGuideList() const { return mTotalGuideList; }

    /// The tree of one guide file, every node carrying `guideId`, or none (logged).
    static std::shared_ptr<BTNode> LoadByID(std::int32_t guideId);
    /// The tree of a guide file's bytes (`path` names it in logs), or none (logged).
    static std::shared_ptr<BTNode> LoadFromFile(std::string_view bytes, std::string_view path);

private:
    friend class Singleton<GuideManager>;
    GuideManager() = default;

    bool LoadAll();
    bool CreateGuideUI();
    void ClearStagePauses() const;
    std::shared_ptr<BTNode> FindTree(std::int32_t guideId) const;

    std::vector<std::shared_ptr<BTNode>> mTotalGuideList;
    std::shared_ptr<BTNode> mCurrentRunNode;
    std::int32_t mCurrentGuideId = -1;
    std::weak_ptr<UIGuide> mGuideUI;
};
