-- The login screen (20002): the logo over the arena, the version, and one button that enters the game. The sample
-- plays offline, against the client's own server.

local Login = Class("UILogin", "UIHandler")

Login:Method("OnShow", 0, function(self)
    self:Base("OnShow")
end)

Login:Method("OnClickBtn", 2, function(self, tag, node)
    if tag == "start" then
        Native("LoginManager").LoginLocalGameServer()
        return
    end
    self:Base("OnClickBtn", tag, node)
end)

Login:Method("OnHide", 0, function(self) self:Base("OnHide") end)
Login:Method("OnClose", 0, function(self) self:Base("OnClose") end)
