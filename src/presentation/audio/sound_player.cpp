/*
 * Turns pointer events and life-cycle moments of a node into sound requests. Awake connects the
 * pointer events to OnClick, OnHover and OnPress, while the life-cycle callbacks go through
 * PlayIf; either way the event is compared with `trigger` before anything sounds. Play then builds
 * a fresh record from the component's fields and hands it to the SoundManager.
 */
#include "presentation/audio/sound_player.h"

#include "presentation/audio/sound_manager.h"
#include "ui/input/ui_event_listener.h"

#include <utility>

void SoundPlayer::SetAssetID(int id)
{
    if (id != assetID) {
        mAudioClip = nullptr;
    }
    assetID = id;
}

void SoundPlayer::Awake()
{
    // Relies on the enum's order: OnClick to OnRelease are 0 to 4, so Custom (5) and the
    // life-cycle triggers connect nothing.
    if (trigger > ETrigger::OnRelease) {
        return;
    }
    const Engine::Handle<UIEventListener> listener = UIEventListener::Get(Owner());
    const Engine::Handle<SoundPlayer> self = SelfAs<SoundPlayer>();
    // Handles, not `this`: the relay may outlive the player on its node.
    listener->onPointerClick.Connect([self](Engine::Handle<Engine::Node>, Engine::PointerEventData*) {
        if (self) {
            self->OnClick();
        }
    });
    listener->onPointerEnter.Connect([self](Engine::Handle<Engine::Node>, Engine::PointerEventData*) {
        if (self) {
            self->OnHover(true);
        }
    });
    listener->onPointerExit.Connect([self](Engine::Handle<Engine::Node>, Engine::PointerEventData*) {
        if (self) {
            self->OnHover(false);
        }
    });
    listener->onPointerDown.Connect([self](Engine::Handle<Engine::Node>, Engine::PointerEventData*) {
        if (self) {
            self->OnPress(true);
        }
    });
    listener->onPointerUp.Connect([self](Engine::Handle<Engine::Node>, Engine::PointerEventData*) {
        if (self) {
            self->OnPress(false);
        }
    });
}

void SoundPlayer::Start()
{
    PlayIf(ETrigger::OnStart);
}

void SoundPlayer::OnEnable()
{
    PlayIf(ETrigger::OnEnable);
}

void SoundPlayer::OnDisable()
{
    PlayIf(ETrigger::OnDisable);
}

void SoundPlayer::OnDestroy()
{
    PlayIf(ETrigger::OnDestroy);
}

void SoundPlayer::PlayIf(ETrigger moment)
{
    // Does not ask CanPlaySe, unlike the pointer handlers, so the OnDisable and OnDestroy sounds
    // do not depend on the enabled state.
    if (trigger == moment) {
        Play();
    }
}

void SoundPlayer::OnHover(bool isOver)
{
    if (trigger == ETrigger::OnMouseOver) {
        if (isOver == mIsOver) {
            return;
        }
        // Stored before the CanPlaySe check, so an enter while disabled still counts: after
        // enabling, the pointer must leave and enter again to sound.
        mIsOver = isOver;
    }
    if (CanPlaySe() && ((isOver && trigger == ETrigger::OnMouseOver) || (!isOver && trigger == ETrigger::OnMouseOut))) {
        Play();
    }
}

void SoundPlayer::OnPress(bool isPressed)
{
    // `mIsOver` holds the pressed state here; OnHover writes it only under OnMouseOver, so the two
    // uses do not mix.
    if (trigger == ETrigger::OnPress) {
        if (isPressed == mIsOver) {
            return;
        }
        mIsOver = isPressed;
    }
    if (CanPlaySe() &&
        ((isPressed && trigger == ETrigger::OnPress) || (!isPressed && trigger == ETrigger::OnRelease))) {
        Play();
    }
}

void SoundPlayer::OnClick()
{
    if (!CanPlaySe() || trigger != ETrigger::OnClick) {
        return;
    }
    if (type == ESoundType::SoundEffect && style == ESoundPlayStyle::Once) {
        SoundManager::Instance().PlayClickSound(assetID, false, 1.0f);
        return;
    }
    Play();
}

void SoundPlayer::Play()
{
    SoundManager& sound = SoundManager::Instance();
    SoundParamData param;
    param.SetAssetID(assetID);
    // A new record has volume 0, so it must be set.
    param.CurrentVolume = 1.0f;
    switch (type) {
    case ESoundType::SoundEffect:
        if (style == ESoundPlayStyle::Loop) {
            param.SetIsLoop(true);
            sound.PlayLoopSE(param);
        } else {
            sound.PlaySE(param);
        }
        return;
    case ESoundType::BGM:
        param.LoopIntervalTime = mLoopSpanWaitTime;
        param.FadeInDuration = mFadeInTime;
        param.FadeOutDuration = mFadeOutTime;
        param.SetFadeOutEndVolume(mFadeOutTargeVolume);
        param.SetFadeInStartVolume(mFadeInStartVolume);
        param.CurrentVolume = mBGMVolume;
        param.SetIsLoop(style == ESoundPlayStyle::Loop);
        param.SetIsForecePlayIfSame(true);
        // Forced restart plus a zero fade-out: the running track gives way without the default
        // one-second fade, even when it is the same asset.
        sound.PlayBGM(param, 0.0f);
        return;
    }
}

void SoundPlayer::OnLoadFinish(std::shared_ptr<const Engine::AudioClip> clip)
{
    mAudioClip = std::move(clip);
    // The clip only signals that loading succeeded; Play requests the sound by `assetID`.
    if (mAudioClip != nullptr) {
        Play();
    }
}
