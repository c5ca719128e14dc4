-- The story maps' side of the stage. A story map without an opening cut-scene is walked: when it starts, the
-- movement stick shows, a battle inside the stage hides it, and it comes back when the battle leaves the stage going
-- on. A story told by cut-scenes leads the hero itself, through the characters' buttons.
--
-- The click triggers close here too. The client announces a tap on a character's button (4016) and waits for the
-- script to bring the hero there and ask for the activation (4009). Once the talk that the tap started is over, the
-- dialogue screen closes (4023 with true) and the elder's trial, the cut-scene that follows the talk, begins. Only a
-- talk asked for here leads on. These listeners are set when the module loads, before HotfixMain.Start.

local kBattleManagerStart = 2408
local kTurnBasedReadyToStart = 2413
local kTurnBasedReadyToEnd = 2414
local kFindPathToInteract = 4016
local kTryActiveInteract = 4009
local kInteractButtonVisible = 4023
local kTrialCutScene = 900102

local events = Native("EventManager")
local talking = false

-- The running stage when the player walks its map, or nil.
local function WalkedStage()
    local stage = Native("Global").GlobalStageManager()
    if stage == nil then return nil end
    local data = stage:CurrentStageData()
    if data == nil or data.BattleType ~= Native("EStageType").MainDrama or data.TimeLineAssetID > 0 then
        return nil
    end
    return stage
end

local function ShowStick(stage, visible)
    stage:SetBattleUISwitch(Native("ShowHideType").Joystick, visible)
end

events.AddEventListener(kBattleManagerStart, function()
    local stage = WalkedStage()
    if stage ~= nil then ShowStick(stage, true) end
end)

events.AddEventListener(kTurnBasedReadyToStart, function()
    local stage = WalkedStage()
    if stage ~= nil then ShowStick(stage, false) end
end)

-- A battle whose result ends the stage leaves the stick hidden: the result screens follow.
events.AddEventListener(kTurnBasedReadyToEnd, function()
    local stage = WalkedStage()
    if stage ~= nil and not stage:IsBattleHaveResult() then ShowStick(stage, true) end
end)

events.AddEventListener(kFindPathToInteract, function(trigger)
    if trigger == nil then return end
    Native("InteractWalk").WalkToTrigger(trigger, function(hero)
        talking = true
        events.NotifyEvent(kTryActiveInteract, {hero, trigger})
    end)
end)

events.AddEventListener(kInteractButtonVisible, function(visible)
    if not visible or not talking then return end
    talking = false
    Native("TimeLineManager").Play(kTrialCutScene)
end)
