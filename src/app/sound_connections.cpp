#include "app/sound_connections.h"

#include "behaviour_tree/json/sound_nodes.h"
#include "presentation/audio/sound_manager.h"

namespace Skyvault {
namespace {

SoundParamData RecordOf(const QuillBehaviorTree::TreeSoundRequest& request)
{
    SoundParamData record = SoundManager::SingleSoundParamData();
    record.SetAssetID(request.id);
    record.SetIsLoop(request.loop);
    record.SetIsForecePlayIfSame(request.force);
    record.FadeInDuration = request.fadeInTime;
    record.FadeOutDuration = request.fadeOutTime;
    record.CurrentVolume = request.volume;
    return record;
}

} // namespace

void ConnectTreeSounds()
{
    QuillBehaviorTree::TreeSoundSink sink;
    sink.playBgm = [](const QuillBehaviorTree::TreeSoundRequest& request) {
        // A tree's music does not wait for the previous track to fade.
        SoundManager::Instance().PlayBGM(RecordOf(request), 0.0f);
    };
    sink.playSe = [](const QuillBehaviorTree::TreeSoundRequest& request) {
        SoundManager::Instance().PlaySE(RecordOf(request), {}, SoundTypeEnum::NormalSoundEffect);
    };
    sink.playLoopSe = [](const QuillBehaviorTree::TreeSoundRequest& request) {
        SoundManager::Instance().PlayLoopSE(RecordOf(request), {}, SoundTypeEnum::NormalSoundEffect);
    };
    sink.stopBgm = [](float fadeTime) { SoundManager::Instance().StopBGM(fadeTime); };
    sink.stopAllSe = [](float fadeTime) { SoundManager::Instance().StopAllSE(fadeTime); };
    QuillBehaviorTree::SetTreeSoundSink(std::move(sink));
}

void DisconnectTreeSounds()
{
    QuillBehaviorTree::SetTreeSoundSink({});
}

} // namespace Skyvault
