/*
 * Drives the package update as a state machine: check, download, an optional question to the
 * player, unpacking, and recording the new version. Excute repeats Step while it returns true and
 * goes back to its caller on false, so waiting states cost one pass per call. The lists report
 * their end through a callback that just sets the atomic state, and a following Step acts on it.
 * Signal carries events out and, for the question, brings the answer back.
 */
#include "assets/update/hu_states.h"
#include "assets/update/hu_tool.h"
#include "core/settings/setting_manager.h"
#include "engine/base/clock.h"

namespace Hearth::HotUpdate {

// With no handler installed the event is dropped together with its callback, so a question asked
// this way stays unanswered and the step rests in None.
void HUResUpdateState::Signal(OutState event, const Engine::Value& object, std::function<void()> callback)
{
    if (outState) {
        outState(event, object, std::move(callback));
    }
}

void HUResUpdateState::Enter()
{
    HUTool::Log("-----------步骤5 : 资源更新");
    state = State::Check;
    Signal(OutState::Enter);
}

bool HUResUpdateState::Excute()
{
    if (!GameSetting::hotUpdateMode) {
        Signal(OutState::Finish);
        return true;
    }
    while (Step()) {
        if (state == State::Finish) {
            Signal(OutState::Finish);
            HUTool::Log("更新完成");
            return true;
        }
    }
    return false;
}

bool HUResUpdateState::Step()
{
    std::weak_ptr<HUResUpdateState> weak = std::static_pointer_cast<HUResUpdateState>(shared_from_this());
    const auto moveTo = [weak](State next) {
        return [weak, next] {
            if (auto self = weak.lock()) {
                self->state = next;
            }
        };
    };
    switch (state.load()) {
    case State::Check:
        Signal(OutState::Check);
        // Equal versions with a size of 0 go straight to Finish; equal versions with a size of 1
        // still download.
        state = huMar.resVersion != huMar.version || huMar.size != 0 ? State::DownZips : State::Finish;
        return true;
    case State::DownZips:
        Signal(OutState::BeginDown);
        // Set before BeginDownList: if the list calls back during that call, a later assignment
        // would overwrite DownFinish and the step would wait forever. The comparison on return
        // lets Step go on at once in that case.
        state = State::DownLoading;
        downList = std::make_shared<HUDownList>(huMar.downOneList, huMar.RunCancel());
        downList->BeginDownList(moveTo(State::DownFinish));
        return state != State::DownLoading;
    case State::DownLoading:
        downList->UpdateDownInfo(Engine::Clock::Main().DeltaTime());
        Signal(OutState::DownLoading,
               Engine::Value::FromObject(std::make_shared<HUDownList::DownInfo>(downList->GetInfo())));
        return false;
    case State::DownFinish: {
        Signal(OutState::DownFinish);
        // Runs before the result is examined, so packages fetched ahead of a question or an error
        // are noted too.
        for (const auto& job : downList->GetDownloaded()) {
            huMar.NoteDownloaded(job->GetSavePath(), huMar.version);
        }
        const HUDownList::State result = downList->GetState();
        if (result == HUDownList::State::Ask) {
            state = State::AskForDown;
            return true;
        }
        if (result == HUDownList::State::Success) {
            HUTool::Log("下载列表成功");
            state = State::UnZips;
            return true;
        }
        // None makes later Excute calls idle until the state is set again, as Enter does.
        state = State::None;
        const char* name = result == HUDownList::State::MD5Error  ? "MD5Error"
                           : result == HUDownList::State::IOError ? "IOError"
                                                                  : "Error";
        Signal(result == HUDownList::State::MD5Error  ? OutState::DownMD5Error
               : result == HUDownList::State::IOError ? OutState::DownIOError
                                                      : OutState::DownError);
        HUTool::Log("下载列表出错 {0}", name);
        return false;
    }
    case State::AskForDown:
        // None comes first because the screen may answer inside Signal, and its DownContinue must
        // survive. Without an immediate answer the step idles here until the callback runs.
        state = State::None;
        Signal(OutState::AskForDown, Engine::Value(downList->GetTotalSize()), moveTo(State::DownContinue));
        return state == State::DownContinue;
    case State::DownContinue:
        state = State::DownLoading;
        downList->DownNextZip();
        return state != State::DownLoading;
    case State::UnZips:
        Signal(OutState::BeginUnZip);
        state = State::UnZipsing;
        unZipList =
            std::make_shared<HUUnZipList>(huMar.unOneZipList, huMar.UnzipSuccessNameFilePath(), huMar.RunCancel());
        unZipList->BeginUnZipList(moveTo(State::UnZipFinish));
        return false;
    case State::UnZipsing:
        Signal(OutState::UnZipIng,
               Engine::Value::FromObject(std::make_shared<HUUnZipList::UnZipInfo>(unZipList->GetInfo())));
        unZipList->UpdateUnZipInfo();
        return false;
    case State::UnZipFinish:
        Signal(OutState::UnZipFinish);
        if (unZipList->GetState() != HUUnZipList::State::Success) {
            Signal(OutState::UnZipError);
            state = State::None;
            HUTool::Log("解压列表出错");
            return false;
        }
        HUTool::Log("解压列表成功");
        // Reached only after a successful unpack. On failure the old resVersion stays, so a
        // version mismatch still leads to a download at a later Check.
        huMar.resVersion = huMar.version;
        huMar.SaveRecordText();
        state = State::Finish;
        return true;
    case State::Finish:
        return true;
    case State::None:
        return false;
    }
    return false;
}

} // namespace Hearth::HotUpdate
