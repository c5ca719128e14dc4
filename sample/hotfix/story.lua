-- The story maps' side of the click triggers. The client announces a tap on a character's button (4016) and waits for
-- the script to bring the hero there and ask for the activation (4009). Once the talk that the tap started is over,
-- the dialogue screen closes (4023 with true) and the elder's trial, the cut-scene that follows the talk, begins. Only
-- a talk asked for here leads on. These listeners are set when the module loads, before HotfixMain.Start.

local kFindPathToInteract = 4016
local kTryActiveInteract = 4009
local kInteractButtonVisible = 4023
local kTrialCutScene = 900102

local events = Native("EventManager")
local talking = false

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
