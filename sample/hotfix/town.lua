-- The town screen (20014), where the player lands after logging in.

local Town = Class("UIMain", "UIHandler")

Town:Method("OnHide", 0, function(self) self:Base("OnHide") end)
Town:Method("OnClose", 0, function(self) self:Base("OnClose") end)
