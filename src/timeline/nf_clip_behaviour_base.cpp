#include "core/debug.h"
#include "timeline/nf_clip_playable_asset_base.h"
#include "timeline/nf_track_asset_base.h"
#include "timeline/timeline_manager.h"

NFClipBehaviourBase::~NFClipBehaviourBase()
{
    // Records hold the behaviour by pointer; the manager's clock must not reach it once the graph is gone.
    if (TimeLineManager::HasInstance()) {
        TimeLineManager::Ins().ForgetBehaviour(this);
    }
}

Engine::Handle<Engine::Node> NFClipBehaviourBase::GetTrackBindSceneNode() const
{
    if (mOwnerClip == nullptr || mOwnerClip->GetOwnerTrack() == nullptr) {
        return {};
    }
    return mOwnerClip->GetOwnerTrack()->BindObject();
}

void NFClipDetail::LogPlayableCreateFailure()
{
    Debug::LogError("创建 Playable 失败了，请检查！");
}
