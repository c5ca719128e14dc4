-- The battle screen (20401) lays a drag area over the whole scene, through which the hero walks in exploration. In
-- a turn-based battle nobody walks, and the area would take the taps meant for the fighters (a tap on one shows its
-- details, and on a boss its skills), so it is off from the battle's start (2413) to its end (2414).

local kBattleStart = 2413
local kBattleEnd = 2414
local kBattleScreen = 20401
local kDragArea = "PlayerMovePanel"

local function SetDragArea(active)
    local hud = Native("UIManager").GetUI(kBattleScreen)
    if hud == nil then return end
    Native("UIUtility").SetCom_Active(hud, kDragArea, active, true)
end

local events = Native("EventManager")
events.AddEventListener(kBattleStart, function() SetDragArea(false) end)
events.AddEventListener(kBattleEnd, function() SetDragArea(true) end)
