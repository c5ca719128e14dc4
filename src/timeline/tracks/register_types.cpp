/*
 * Describes the cut-scene tracks, clips, data records and components to a type registry, giving
 * the types and their stored members the text names that cut-scene files use.
 * RegisterTimelineTrackTypes is the entry point and passes one registry through sixteen file-local
 * helpers, one per family of types. That registry is the only state they share, and the calls keep
 * a fixed order because the foot-sound clip relies on a record the audio helper puts in place.
 * Descriptions that may already have been added elsewhere sit behind a lookup. The rest are added
 * unconditionally, so the entry point is meant to run once per registry.
 */
#include "timeline/tracks/register_types.h"

#include "engine/animation/aim_ik.h"
#include "engine/base/type_registry.h"
#include "engine/render/renderer.h"
#include "engine/scene/component.h"
#include "engine/timeline/timeline_asset.h"
#include "timeline/nf_clip_bind_data.h"
#include "timeline/tracks/blend_shape_ctrl.h"
#include "timeline/tracks/nf_animation_track.h"
#include "timeline/tracks/nf_animator_track.h"
#include "timeline/tracks/nf_audio_track.h"
#include "timeline/tracks/nf_camera_track.h"
#include "timeline/tracks/nf_control_track.h"
#include "timeline/tracks/nf_dialog_track.h"
#include "timeline/tracks/nf_event_track.h"
#include "timeline/tracks/nf_foot_sound_control.h"
#include "timeline/tracks/nf_ik_track.h"
#include "timeline/tracks/nf_model_tracks.h"
#include "timeline/tracks/nf_node_bind_records.h"
#include "timeline/tracks/nf_particle_control_track.h"
#include "timeline/tracks/nf_post_effect_track.h"
#include "timeline/tracks/nf_transform_tween_track.h"
#include "timeline/tracks/nf_tween_records.h"
#include "timeline/tracks/nf_ui_screen_clips.h"
#include "timeline/tracks/nf_ui_track.h"
#include "timeline/tracks/timeline_foot_steps.h"

namespace {

// Sets the pattern for the helpers below: Add opens a description, and each chained Field pairs a
// text key with a pointer to a member. The compiler checks the pointer but not the text, so a
// renamed member fails the build, while a changed key builds and no longer matches data stored
// under the old one.
void RegisterAnimationTypes(Engine::TypeRegistry& types)
{
    // Each constant is given as text and as a value. Nothing ties this list to the enum's
    // declaration, so a constant added to the enum also needs a Value line here before the
    // registry knows its name.
    types.AddEnum<TimeLineAnimationClipType>("TimeLineAnimationClipType")
        .Value("Loop", TimeLineAnimationClipType::Loop)
        .Value("Single", TimeLineAnimationClipType::Single);
    types.Add<NFAnimatorTrack, NFTrackAssetBase>("NFAnimatorTrack")
        .Field("isCameraAnimation", &NFAnimatorTrack::mIsCameraAnimation);
    // The keys keep one style whatever the member is called: "playStateName" goes to
    // mPlayStateName, "isCrossFade" to IsCrossFade and "isDialogAnimation" to m_isDialogAnimation.
    // Derive a new key from that style, not from the member's prefix.
    types.Add<NFAnimator, Engine::PlayableAsset>("NFAnimator")
        .Field("isApplyRootMotion", &NFAnimator::mIsApplyRootMotion)
        .Field("isInterceptAnimation", &NFAnimator::mIsInterceptAnimation)
        .Field("isPauseWhenClipOver", &NFAnimator::mIsPauseWhenClipOver)
        .Field("isCrossFade", &NFAnimator::IsCrossFade)
        .Field("crossFadeTime", &NFAnimator::CrossFadeTime)
        .Field("playStateName", &NFAnimator::mPlayStateName)
        .Field("playClipName", &NFAnimator::mPlayClipName)
        .Field("isDialogAnimation", &NFAnimator::m_isDialogAnimation)
        .Field("animationType", &NFAnimator::mAnimationType)
        .Field("isDisableAutoEye", &NFAnimator::isDisableAutoEye);
    // A type without fields of its own is still added, because the registration is what ties its
    // name and its base to the C++ type.
    types.Add<NFAnimationTrack, NFTrackAssetBase>("NFAnimationTrack");
    types.Add<NFAnimationPlayable, Engine::PlayableAsset>("NFAnimationPlayable")
        .Field("bindAnimationName", &NFAnimationPlayable::mBindAnimationName);
}

void RegisterTransformTypes(Engine::TypeRegistry& types)
{
    // Add with a single template argument describes a plain record with no registered base. The
    // two-argument form used for tracks, clips and components also names the base type.
    types.Add<NFTweenFloatData>("NFTweenFloatData")
        .Field("startValue", &NFTweenFloatData::mStartValue)
        .Field("endValue", &NFTweenFloatData::mEndValue);
    types.Add<NFTransformTweenTrack, NFTrackAssetBase>("NFTransformTweenTrack");
    // Keys belong to the type they are added to. "startScale" and "endScale" also appear on
    // NFCommonDataForTransform and NFUISimpleStageContext, so changing a key here leaves those two
    // as they are.
    types.Add<NFTransformTween, Engine::PlayableAsset>("NFTransformTween")
        .Field("startWorldPosition", &NFTransformTween::StartWorldPosition)
        .Field("endWorldPosition", &NFTransformTween::EndWorldPosition)
        .Field("startWorldRotation", &NFTransformTween::StartWorldRotation)
        .Field("endWorldRotation", &NFTransformTween::EndWorldRotation)
        .Field("startScale", &NFTransformTween::mStartScale)
        .Field("fieldOfView", &NFTransformTween::mFieldOfView)
        .Field("endScale", &NFTransformTween::mEndScale)
        .Field("isIgnoreTimeline", &NFTransformTween::IsIgnoreTimeline);
    types.Add<NFTransformPointAsset, Engine::PlayableAsset>("NFTransformPointAsset")
        .Field("targetWorldPosition", &NFTransformPointAsset::mTargetWorldPosition)
        .Field("targetRotation", &NFTransformPointAsset::mTargetRotation)
        .Field("targetScale", &NFTransformPointAsset::mTargetScale);
}

void RegisterCameraTypes(Engine::TypeRegistry& types)
{
    // The key here is "frequence", whereas NFCommonDataForShake uses "frequency". The two are
    // separate keys on separate types and cannot be swapped in stored data.
    types.Add<NFAnimatorForCamera, Engine::PlayableAsset>("NFAnimatorForCamera")
        .Field("frequence", &NFAnimatorForCamera::mFrequence)
        .Field("amplitude", &NFAnimatorForCamera::mAmplitude);
    types.Add<NFCameraTrack, NFTrackAssetBase>("NFCameraTrack");
    types.Add<NFCameraParamaters, Engine::PlayableAsset>("NFCameraParamaters")
        .Field("fieldOfView", &NFCameraParamaters::mFieldOfView);
}

void RegisterEventTypes(Engine::TypeRegistry& types)
{
    // The mask's styles belong to the scene changes; cut-scene files name them too.
    if (types.FindEnum("ESimpleFadeStyleType") == nullptr) {
        // Added only when the lookup by name found nothing. If the enum is already registered, the
        // whole block is skipped and the earlier description stands, so a value added only to this
        // list would go unseen in that case. Keep the lists in step wherever the enum is
        // described.
        types.AddEnum<ESimpleFadeStyleType>("ESimpleFadeStyleType")
            .Value("SimpleBlackMask", ESimpleFadeStyleType::SimpleBlackMask)
            .Value("Dissovle", ESimpleFadeStyleType::Dissovle)
            .Value("AliasingScreenFade", ESimpleFadeStyleType::AliasingScreenFade)
            .Value("SmoothScreenFade", ESimpleFadeStyleType::SmoothScreenFade)
            .Value("NoFadeEffect", ESimpleFadeStyleType::NoFadeEffect)
            .Value("ScreenBreakEffect", ESimpleFadeStyleType::ScreenBreakEffect)
            .Value("ScreenBreakEffect_Reverse", ESimpleFadeStyleType::ScreenBreakEffect_Reverse);
    }
    types.Add<NFEventTrack, NFTrackAssetBase>("NFEventTrack");
    types.Add<NFEventChangeScene, Engine::PlayableAsset>("NFEventChangeScene")
        .Field("targetTimelineID", &NFEventChangeScene::mTargetTimelineID)
        .Field("loadingFadeStyle", &NFEventChangeScene::mLoadingFadeStyle)
        .Field("isStoreOldTimeline", &NFEventChangeScene::mIsStoreOldTimeline);
    // The two members are exposed directly through Field, with no setter between the registry and
    // the clip. Any range rule for them has to be kept where they are used.
    types.Add<NFEventTriggerBattle, Engine::PlayableAsset>("NFEventTriggerBattle")
        .Field("turnedBaseBattleStageID", &NFEventTriggerBattle::mTurnedBaseBattleStageID)
        .Field("timelineTimeAfterBattle", &NFEventTriggerBattle::mTimelineTimeAfterBattle);
    types.Add<NFEventShowActor, Engine::PlayableAsset>("NFEventShowActor")
        .Field("actorIconAssetID", &NFEventShowActor::mActorIconAssetID)
        .Field("audioAssetID", &NFEventShowActor::mAudioAssetID)
        .Field("fadeInTime", &NFEventShowActor::mFadeInTime)
        .Field("showTime", &NFEventShowActor::mShowTime)
        .Field("fadeOutTime", &NFEventShowActor::mFadeOutTime)
        .Field("delayShowTime", &NFEventShowActor::mDelayShowTime)
        .Field("maxBlurValue", &NFEventShowActor::mMaxBlurValue)
        .Field("actorName", &NFEventShowActor::mActorName)
        .Field("infoOne", &NFEventShowActor::mInfoOne)
        .Field("infoTwo", &NFEventShowActor::mInfoTwo);
    // The clip stores nothing of its own, so placing it on a track is all the data it carries
    // beyond what its base holds.
    types.Add<NFEventBackToMainTown, Engine::PlayableAsset>("NFEventBackToMainTown");
}

void RegisterFootStepTypes(Engine::TypeRegistry& types)
{
    types.AddEnum<FloorMaterialDefine>("FloorMaterialDefine")
        .Value("Default", FloorMaterialDefine::Default)
        .Value("Wood", FloorMaterialDefine::Wood)
        .Value("Cement", FloorMaterialDefine::Cement)
        .Value("Grass", FloorMaterialDefine::Grass)
        .Value("Carpet", FloorMaterialDefine::Carpet);
    // The floor and foot-step types have Engine::Component as their base, not
    // Engine::PlayableAsset: they are components and not timeline clips, though they are
    // registered in the same pass.
    types.Add<TimelineFloorBind, Engine::Component>("TimelineFloorBind")
        .Field("materialType", &TimelineFloorBind::mMaterialType);
    types.Add<TimelineFootSteps, Engine::Component>("TimelineFootSteps");
}

void RegisterControlTypes(Engine::TypeRegistry& types)
{
    types.Add<NFControlTrack, NFTrackAssetBase>("NFControlTrack");
    types.Add<NFVisibleControl, Engine::PlayableAsset>("NFVisibleControl")
        .Field("isReverse", &NFVisibleControl::mIsReverse);
    types.Add<NFControlForEyeBlink, Engine::PlayableAsset>("NFControlForEyeBlink")
        .Field("eyeStartValue", &NFControlForEyeBlink::mEyeStartValue)
        .Field("eyeEndValue", &NFControlForEyeBlink::mEyeEndValue);
    // This clip builds on the engine's own control clip, unlike its neighbours, which name
    // Engine::PlayableAsset. The registered base has to agree with the C++ inheritance.
    types.Add<NFControl, Engine::ControlPlayableAsset>("NFControl");
    // Names NFControl as its base, so NFControl is added just before it. Only the members this
    // type adds are listed; what it shares with NFControl belongs in that description.
    types.Add<NFControlForBindPart, NFControl>("NFControlForBindPart")
        .Field("hasCreateSet", &NFControlForBindPart::mHasCreateSet)
        .Field("bindTargetAssetID", &NFControlForBindPart::mBindTargetAssetID)
        .Field("bindTargetInstanceID", &NFControlForBindPart::mBindTargetInstanceID);
    types.Add<NFControlBase, Engine::PlayableAsset>("NFControlBase");
}

void RegisterAudioTypes(Engine::TypeRegistry& types)
{
    // The mixer groups belong to the sound manager; cut-scene files name them too.
    if (types.FindEnum("SoundTypeEnum") == nullptr) {
        // Same rule as for the fade styles: either all six values are added here or none are. When
        // the enum is already known under this name, the existing description is the one in force.
        types.AddEnum<SoundTypeEnum>("SoundTypeEnum")
            .Value("NormalSoundEffect", SoundTypeEnum::NormalSoundEffect)
            .Value("BackGroundMusic", SoundTypeEnum::BackGroundMusic)
            .Value("EnvironmentSound", SoundTypeEnum::EnvironmentSound)
            .Value("FootStepsSound", SoundTypeEnum::FootStepsSound)
            .Value("DramaToneSound", SoundTypeEnum::DramaToneSound)
            .Value("ActorVoices", SoundTypeEnum::ActorVoices);
    }
    if (types.Get<NFCommonFloatFadeDataFromZeroToOne>() == nullptr) {
        // The fade record is found by its C++ type, not by its name. Whichever description was
        // added first is kept, and NFFootSoundControl, registered later, relies on one being
        // present by then.
        types.Add<NFCommonFloatFadeDataFromZeroToOne>("NFCommonFloatFadeDataFromZeroToOne")
            .Field("startTime", &NFCommonFloatFadeDataFromZeroToOne::StartTime)
            .Field("endTime", &NFCommonFloatFadeDataFromZeroToOne::EndTime)
            .Field("startValue", &NFCommonFloatFadeDataFromZeroToOne::StartValue)
            .Field("endValue", &NFCommonFloatFadeDataFromZeroToOne::EndValue);
    }
    types.Add<NFAudioTrack, NFTrackAssetBase>("NFAudioTrack");
    types.Add<NFAudio, Engine::PlayableAsset>("NFAudio")
        .Field("isLoop", &NFAudio::IsLoop)
        .Field("loopIntervalTime", &NFAudio::mLoopIntervalTime)
        .Field("soundType", &NFAudio::mSoundType)
        .Field("fadeDataList", &NFAudio::FadeDataList)
        .Field("audioAssetID", &NFAudio::mAudioAssetID)
        .Field("fadeInTime", &NFAudio::mFadeInTime)
        .Field("playEndTime", &NFAudio::mPlayEndTime)
        .Field("fadeInStartVolume", &NFAudio::mFadeInStartVolume)
        .Field("fadeOutTime", &NFAudio::mFadeOutTime)
        .Field("fadeOutEndVolume", &NFAudio::mFadeOutEndVolume);
}

void RegisterAimTypes(Engine::TypeRegistry& types)
{
    // Record lookups such as this use the C++ type, while the enum lookups use the text name. An
    // enum registered elsewhere under a different name would therefore not be noticed, but a
    // record registered under a different name would be, and its keys would then apply.
    if (types.Get<NFCommonClipBindTargetData>() == nullptr) {
        types.Add<NFCommonClipBindTargetData>("NFCommonClipBindTargetData")
            .Field("bindTransName", &NFCommonClipBindTargetData::mBindTransName)
            .Field("bindAssetID", &NFCommonClipBindTargetData::mBindAssetID)
            .Field("bindInstanceID", &NFCommonClipBindTargetData::mBindInstanceID);
    }
    types.Add<NFIKBoneData>("NFIKBoneData")
        .Field("boneName", &NFIKBoneData::mBoneName)
        .Field("bindBoneWeight", &NFIKBoneData::mBindBoneWeight);
    types.Add<NFIKTrack, NFTrackAssetBase>("NFIKTrack");
    // The key "relativeObjectStartPos" goes to mRelativObjectStartPos, whose spelling differs.
    // Stored data depends on the text alone, so the member can be renamed freely as long as the
    // key stays unchanged.
    types.Add<NFAimIKPlayableAsset, Engine::PlayableAsset>("NFAimIKPlayableAsset")
        .Field("bindBoneDataList", &NFAimIKPlayableAsset::mBindBoneDataList)
        .Field("lookAtTargetData", &NFAimIKPlayableAsset::mLookAtTargetData)
        .Field("aimBoneName", &NFAimIKPlayableAsset::mAimBoneName)
        .Field("isUseRelativeTarget", &NFAimIKPlayableAsset::mIsUseRelativeTarget)
        .Field("relativeObjectStartPos", &NFAimIKPlayableAsset::mRelativObjectStartPos)
        .Field("relativeObjectEndPos", &NFAimIKPlayableAsset::mRelativeObjectEndPos);
    // The updater is a component that sits among the aim clips because it serves the same family.
    // Its one field is a public member without the usual prefix.
    types.Add<NFSceneAimIKUpdater, Engine::Component>("NFSceneAimIKUpdater")
        .Field("targetAimIK", &NFSceneAimIKUpdater::TargetAimIK);
}

void RegisterDialogTypes(Engine::TypeRegistry& types)
{
    types.AddEnum<DialogStyleTypeEnum>("DialogStyleTypeEnum")
        .Value("NormalStyle", DialogStyleTypeEnum::NormalStyle)
        .Value("VoiceOver", DialogStyleTypeEnum::VoiceOver)
        .Value("BubbleStyle", DialogStyleTypeEnum::BubbleStyle)
        .Value("MovieStyle", DialogStyleTypeEnum::MovieStyle)
        .Value("OnlyTextStyle", DialogStyleTypeEnum::OnlyTextStyle)
        .Value("HeadIconStyle", DialogStyleTypeEnum::HeadIconStyle);
    // Here too key and member differ in spelling: "duration" goes to mDuraton. The text is the
    // part that must stay fixed.
    types.Add<NFCommonDataForShake>("NFCommonDataForShake")
        .Field("shakeRandomSeed", &NFCommonDataForShake::mShakeRandomSeed)
        .Field("frequency", &NFCommonDataForShake::mFrequency)
        .Field("amplitude", &NFCommonDataForShake::mAmplitude)
        .Field("duration", &NFCommonDataForShake::mDuraton);
    types.Add<NFDialogTrack, NFTrackAssetBase>("NFDialogTrack");
    // The speaker is given by two separate keys, an asset ID and an instance ID. Other types hold
    // similar pairs under their own key names, such as bindAssetID with bindInstanceID on
    // NFModelBind, so a pair cannot be copied between types without renaming its keys.
    types.Add<NFDialog, Engine::PlayableAsset>("NFDialog")
        .Field("dialogContent", &NFDialog::mDialogContent)
        .Field("dialogID", &NFDialog::mDialogID)
        .Field("textColor", &NFDialog::TextColor)
        .Field("dialogStyle", &NFDialog::DialogStyle)
        .Field("isSkippable", &NFDialog::IsSkippable)
        .Field("isFinishPause", &NFDialog::IsFinishPause)
        .Field("isTakeOffset", &NFDialog::IsTakeOffset)
        .Field("isWaitFullTime", &NFDialog::mIsWaitFullTime)
        .Field("isNeedLog", &NFDialog::mIsNeedLog)
        .Field("speakPeopleAssetID", &NFDialog::mSpeakPeopleAssetID)
        .Field("speakPeopleInstanceID", &NFDialog::mSpeakPeopleInstanceID)
        .Field("charShowTime", &NFDialog::mCharShowTime)
        .Field("fontSize", &NFDialog::mFontSize)
        .Field("isUseOutline", &NFDialog::mIsUseOutline)
        .Field("outlineColor", &NFDialog::mOutlineColor)
        .Field("outlineOffset", &NFDialog::mOutlineOffset)
        .Field("headIconID", &NFDialog::mHeadIconID)
        .Field("isShake", &NFDialog::mIsShake)
        .Field("shakeData", &NFDialog::mShakeData)
        .Field("dialogOffset", &NFDialog::mDialogOffset)
        .Field("secondHeadIconID", &NFDialog::mSecondHeadIconID)
        .Field("isManuallySetDuration", &NFDialog::IsManuallySetDuration)
        .Field("playDuration", &NFDialog::PlayDuration);
}

void RegisterScreenTypes(Engine::TypeRegistry& types)
{
    if (types.Get<NFCommonDataForTransform>() == nullptr) {
        // NFUIMultiFuncAsset holds this record through a shared pointer in its "transformData"
        // field. The record is described ahead of that clip, unless a description is already
        // present, in which case that one and its keys are used.
        types.Add<NFCommonDataForTransform>("NFCommonDataForTransform")
            .Field("startWorldPosition", &NFCommonDataForTransform::mStartWorldPosition)
            .Field("endWorldPosition", &NFCommonDataForTransform::mEndWorldPosition)
            .Field("startWorldRotation", &NFCommonDataForTransform::mStartWorldRotation)
            .Field("endWorldRotation", &NFCommonDataForTransform::mEndWorldRotation)
            .Field("startScale", &NFCommonDataForTransform::mStartScale)
            .Field("endScale", &NFCommonDataForTransform::mEndScale);
    }
    // Data that leaves these keys out keeps the member defaults: no layer of the track's own and a
    // depth of 1. The clip below also has a "uiDepth" key, which is stored separately and goes
    // with its own "manullySetUIDepth" switch.
    types.Add<NFUITrack, NFTrackAssetBase>("NFUITrack")
        .Field("isUseTrackLayer", &NFUITrack::mIsUseTrackLayer)
        .Field("uiDepth", &NFUITrack::mUIDepth);
    // The two alphas are properties so that loading goes through their setters, which ignore
    // values outside 0 to 1. On a new clip a stored startAlpha of 1.5 leaves 0.0 in place, and an
    // endAlpha of -0.2 leaves 1.0; plain fields would let both through. The instance ID and the
    // bound screen are deliberately absent from the list: the first is made per clip object and
    // the second is runtime state that ResetNonSerializedParam clears.
    types.Add<NFUIMultiFuncAsset, Engine::PlayableAsset>("NFUIMultiFuncAsset")
        .Field("manullySetUIDepth", &NFUIMultiFuncAsset::mManullySetUIDepth)
        .Field("uiDepth", &NFUIMultiFuncAsset::mUIDepth)
        .Field("targetUIType", &NFUIMultiFuncAsset::mTargetUIType)
        .Field("isIgnoreTimeline", &NFUIMultiFuncAsset::mIsIgnoreTimeline)
        .Field("assetID", &NFUIMultiFuncAsset::mAssetID)
        .Property("startAlpha", &NFUIMultiFuncAsset::StartAlpha, &NFUIMultiFuncAsset::SetStartAlpha)
        .Property("endAlpha", &NFUIMultiFuncAsset::EndAlpha, &NFUIMultiFuncAsset::SetEndAlpha)
        .Field("useTransformData", &NFUIMultiFuncAsset::mUseTransformData)
        .Field("transformData", &NFUIMultiFuncAsset::mTransformData)
        .Field("useParticleControl", &NFUIMultiFuncAsset::mUseParticleControl)
        .Field("randomParticleSeed", &NFUIMultiFuncAsset::mRandomParticleSeed)
        .Field("isNeedControlAnimator", &NFUIMultiFuncAsset::mIsNeedControlAnimator)
        .Field("animatorBindData", &NFUIMultiFuncAsset::mAnimatorBindData)
        .Field("useSkeletonControl", &NFUIMultiFuncAsset::mUseSkeletonControl)
        .Field("skeletonData", &NFUIMultiFuncAsset::mSkeletonData);
}

void RegisterBlendShapeTypes(Engine::TypeRegistry& types)
{
    types.Add<BlendShapeCtrl, Engine::Component>("BlendShapeCtrl");
    // The key "duaration" is spelled like its member. If the member is ever renamed, leave the
    // text alone, or the values stored under it will no longer be matched.
    types.Add<BlendShapeEyeCtrl, Engine::Component>("BlendShapeEyeCtrl")
        .Field("faceMeshRenderer", &BlendShapeEyeCtrl::faceMeshRenderer)
        .Field("blendShapeName", &BlendShapeEyeCtrl::blendShapeName)
        .Field("startValue", &BlendShapeEyeCtrl::startValue)
        .Field("endValue", &BlendShapeEyeCtrl::endValue)
        .Field("minPlaySpan", &BlendShapeEyeCtrl::minPlaySpan)
        .Field("maxPlaySpan", &BlendShapeEyeCtrl::maxPlaySpan)
        .Field("duaration", &BlendShapeEyeCtrl::duaration);
    // Has its own faceMeshRenderer field, because this type and BlendShapeEyeCtrl both name
    // Engine::Component as their base and share no registered parent that could hold it.
    types.Add<BlendShapeSpeakCtrl, Engine::Component>("BlendShapeSpeakCtrl")
        .Field("faceMeshRenderer", &BlendShapeSpeakCtrl::faceMeshRenderer);
}

void RegisterFootSoundTypes(Engine::TypeRegistry& types)
{
    // The volume record is described with the sound clips, registered first.
    types.Add<NFFootSoundControl, Engine::PlayableAsset>("NFFootSoundControl")
        .Field("fadeData", &NFFootSoundControl::mFadeData);
    types.Add<NFActorFootSound, Engine::Component>("NFActorFootSound");
}

void RegisterPostEffectTypes(Engine::TypeRegistry& types)
{
    // The vignette settings form one record, described once and before the clip that carries a
    // start and an end vignette value.
    types.Add<NFPostEffectDataForVignette>("NFPostEffectDataForVignette")
        .Field("colorValue", &NFPostEffectDataForVignette::ColorValue)
        .Field("centerValue", &NFPostEffectDataForVignette::CenterValue)
        .Field("intensityValue", &NFPostEffectDataForVignette::IntensityValue)
        .Field("smoothnessValue", &NFPostEffectDataForVignette::SmoothnessValue)
        .Field("roundnessValue", &NFPostEffectDataForVignette::RoundnessValue);
    types.Add<NFPostEffectTrack, NFTrackAssetBase>("NFPostEffectTrack");
    types.Add<NFPostEffectAsset, Engine::PlayableAsset>("NFPostEffectAsset")
        .Field("startVignetteValue", &NFPostEffectAsset::StartVignetteValue)
        .Field("endVignetteValue", &NFPostEffectAsset::EndVignetteValue)
        .Field("isChangeVignette", &NFPostEffectAsset::mIsChangeVignette);
}

void RegisterModelTypes(Engine::TypeRegistry& types)
{
    types.Add<NFModelBindTrack, NFTrackAssetBase>("NFModelBindTrack");
    types.Add<NFModelBind, Engine::PlayableAsset>("NFModelBind")
        .Field("bindAssetID", &NFModelBind::mBindAssetID)
        .Field("positionOffset", &NFModelBind::mPositionOffset)
        .Field("rotationOffset", &NFModelBind::mRotationOffset)
        .Field("scaleOffset", &NFModelBind::mScaleOffset)
        .Field("isResetWhenBind", &NFModelBind::mIsResetWhenBind)
        .Field("bindInstanceID", &NFModelBind::mBindInstanceID)
        .Field("bindNodeName", &NFModelBind::mBindNodeName)
        .Field("needApplyTransformChange", &NFModelBind::mNeedApplyTransformChange);
    types.Add<NFModelEffectTrack, NFTrackAssetBase>("NFModelEffectTrack");
    // The key "dissvoleLineWidth" repeats the member's spelling and is part of the stored format,
    // so it has to stay as written.
    types.Add<NFModelDissolve, Engine::PlayableAsset>("NFModelDissolve")
        .Field("effectDuration", &NFModelDissolve::mEffectDuration)
        .Field("dissvoleLineWidth", &NFModelDissolve::DissvoleLineWidth);
    types.Add<NFModelTransparentTween, Engine::PlayableAsset>("NFModelTransparentTween")
        .Field("startAlphaValue", &NFModelTransparentTween::StartAlphaValue)
        .Field("endAlphaValue", &NFModelTransparentTween::EndAlphaValue);
    using BindData = NFModelMaterialControl::NFModelMaterialBindData;
    // The record is nested in NFModelMaterialControl, but its registered name leaves the outer
    // class out. Another nested record with the same short name would need a different text name.
    types.Add<BindData>("NFModelMaterialBindData")
        .Field("materialAssetID", &BindData::mMaterialAssetID)
        .Field("bindTargetName", &BindData::mBindTargetName);
    types.Add<NFModelMaterialControlTrack, NFTrackAssetBase>("NFModelMaterialControlTrack");
    types.Add<NFModelMaterialControl, Engine::PlayableAsset>("NFModelMaterialControl")
        .Field("bindDataList", &NFModelMaterialControl::mBindDataList);
    // The node name is stored by the generic record each of the two derives from.
    types.Add<NFNodeBindData<Engine::Animator>>("NFNodeBindDataOfAnimator")
        .Field("bindNodeName", &NFNodeBindData<Engine::Animator>::mBindNodeName);
    // Each instantiation of the template is a distinct C++ type, so each needs its own Add and its
    // own name. A further bound component type would need another entry like these two.
    types.Add<NFNodeBindData<Engine::SkeletonGraphic>>("NFNodeBindDataOfSkeleton")
        .Field("bindNodeName", &NFNodeBindData<Engine::SkeletonGraphic>::mBindNodeName);
    // The names differ by one word: "NFNodeBindDataOfAnimator" is the generic base and
    // "NFNodeBindDataForAnimator" is the record that clips hold. The base is added first, and
    // bindNodeName is not repeated here because it belongs to the base.
    types.Add<NFNodeBindDataForAnimator, NFNodeBindData<Engine::Animator>>("NFNodeBindDataForAnimator")
        .Field("bindStateName", &NFNodeBindDataForAnimator::mBindStateName)
        .Field("bindStateClipName", &NFNodeBindDataForAnimator::mBindStateClipName)
        .Field("isAutoPlayAnimator", &NFNodeBindDataForAnimator::mIsAutoPlayAnimator)
        .Field("isAnimatorCycle", &NFNodeBindDataForAnimator::mIsAnimatorCycle);
    // Built like the animator record but with its own key names: "isAutoPlay" and "isAnimCycle"
    // here, against "isAutoPlayAnimator" and "isAnimatorCycle" there.
    types.Add<NFNodeBindDataForSkeleton, NFNodeBindData<Engine::SkeletonGraphic>>("NFNodeBindDataForSkeleton")
        .Field("animName", &NFNodeBindDataForSkeleton::mAnimName)
        .Field("isAutoPlay", &NFNodeBindDataForSkeleton::mIsAutoPlay)
        .Field("isAnimCycle", &NFNodeBindDataForSkeleton::mIsAnimCycle);
}

void RegisterParticleClipTypes(Engine::TypeRegistry& types)
{
    types.Add<NFParticleControlTrack, NFTrackAssetBase>("NFParticleControlTrack");
    // The seed is a property, so a stored value passes through SetParticleRandomSeed instead of
    // being written straight into a member.
    types.Add<NFParticleControl, Engine::PlayableAsset>("NFParticleControl")
        .Property("particleRandomSeed", &NFParticleControl::ParticleRandomSeed,
                  &NFParticleControl::SetParticleRandomSeed);
    // The bind list arrives as text, read when it is set.
    types.Add<NFParticleControlWithBindBase, NFParticleControl>("NFParticleControlWithBindBase")
        .Property("dataSaveString", &NFParticleControlWithBindBase::DataSaveString,
                  &NFParticleControlWithBindBase::SetDataSaveString)
        .Field("bindModelAssetID", &NFParticleControlWithBindBase::mBindModelAssetID)
        .Field("bindModelInstanceID", &NFParticleControlWithBindBase::mBindModelInstanceID);
    // The particle clips form a chain: box bind extends scene-node bind, which extends the bind
    // base, which extends NFParticleControl. They are added from the base downwards, and the three
    // most derived types list no fields, so their stored bind data is described on the bind base.
    types.Add<NFParticleControlWithSceneNodeBind, NFParticleControlWithBindBase>("NFParticleControlWithSceneNodeBind");
    types.Add<NFParticleControlWithBoxBind, NFParticleControlWithSceneNodeBind>("NFParticleControlWithBoxBind");
    // Branches off the bind base directly, not off the scene-node clip, so a field added to the
    // scene-node description would not belong to this type.
    types.Add<NFParticleControlWithSkinnedMesh, NFParticleControlWithBindBase>("NFParticleControlWithSkinnedMesh");
}

void RegisterScreenClipTypes(Engine::TypeRegistry& types)
{
    types.AddEnum<FadeInOrOutEnum>("FadeInOrOutEnum")
        .Value("FadeIn", FadeInOrOutEnum::FadeIn)
        .Value("FadeOut", FadeInOrOutEnum::FadeOut);
    // The key is "isIgnorTimeline" here but "isIgnoreTimeline" on NFUIMultiFuncAsset and
    // NFTransformTween. Data written for one type does not fit the other without renaming the key.
    types.Add<NFUISimpleFade, Engine::PlayableAsset>("NFUISimpleFade")
        .Field("fadeType", &NFUISimpleFade::mFadeType)
        .Field("isIgnorTimeline", &NFUISimpleFade::mIsIgnorTimeline)
        .Field("fadeStyleType", &NFUISimpleFade::mFadeStyleType)
        .Field("isRevertFace", &NFUISimpleFade::isRevertFace);
    // Start and end values for position, alpha and scale are plain fields here. The alphas
    // therefore do not get the range check that the NFUIMultiFuncAsset properties apply.
    types.Add<NFUISimpleStageContext, Engine::PlayableAsset>("NFUISimpleStageContext")
        .Field("contentColor", &NFUISimpleStageContext::mContentColor)
        .Field("isHorizontalNotOverflow", &NFUISimpleStageContext::mIsHorizontalNotOverflow)
        .Field("useFontSize", &NFUISimpleStageContext::mUseFontSize)
        .Field("startSize", &NFUISimpleStageContext::mStartSize)
        .Field("endSize", &NFUISimpleStageContext::mEndSize)
        .Field("contentWidth", &NFUISimpleStageContext::mContentWidth)
        .Field("outlineColor", &NFUISimpleStageContext::mOutlineColor)
        .Field("useOutline", &NFUISimpleStageContext::mUseOutline)
        .Field("outlineOffset", &NFUISimpleStageContext::mOutlineOffset)
        .Field("context", &NFUISimpleStageContext::mContext)
        .Field("startPosition", &NFUISimpleStageContext::StartPosition)
        .Field("endPosition", &NFUISimpleStageContext::EndPosition)
        .Field("startAlpha", &NFUISimpleStageContext::StartAlpha)
        .Field("endAlpha", &NFUISimpleStageContext::EndAlpha)
        .Field("startScale", &NFUISimpleStageContext::StartScale)
        .Field("endScale", &NFUISimpleStageContext::EndScale);
    types.Add<NFUITransform, Engine::PlayableAsset>("NFUITransform")
        .Field("startPosition", &NFUITransform::mStartPosition)
        .Field("endPosition", &NFUITransform::mEndPosition);
    // This is a screen with UIHandler as its base, while the clip above has the same name with an
    // NF prefix. Both names are registered, so the prefix is what tells them apart in data.
    types.Add<UISimpleStageContext, UIHandler>("UISimpleStageContext");
}

} // namespace

// Fills the given registry and keeps no state itself, so the caller owns the registry. Most
// descriptions are added without a lookup, and a second call on the same registry would add them
// again. A new type goes into the helper for its family, after its base type and after any record
// that has to be described first.
void RegisterTimelineTrackTypes(Engine::TypeRegistry& types)
{
    RegisterAnimationTypes(types);
    RegisterTransformTypes(types);
    RegisterCameraTypes(types);
    RegisterEventTypes(types);
    RegisterFootStepTypes(types);
    RegisterControlTypes(types);
    RegisterAudioTypes(types);
    RegisterAimTypes(types);
    RegisterDialogTypes(types);
    // The screen clip has fields that point to the animator and skeleton bind records, which
    // RegisterModelTypes describes four calls later. All the types that clip refers to in these
    // helpers are in place only after that call, so load cut-scene data once this function has
    // returned.
    RegisterScreenTypes(types);
    RegisterBlendShapeTypes(types);
    // Must stay after RegisterAudioTypes, which makes sure the fade record used by the foot-sound
    // clip is described.
    RegisterFootSoundTypes(types);
    RegisterPostEffectTypes(types);
    RegisterModelTypes(types);
    RegisterParticleClipTypes(types);
    RegisterScreenClipTypes(types);
}
