-- The login notice (20006), which the client opens over the server list with the day's notice of the login server.
-- A notice shows once a day; its button closes it.

local Notice = Class("UIAnnouncement", "UIHandler")

Notice:Method("InitUIData", 1, function(self, params)
    Native("UIUtility").SetCom_Text(self, "content", params:Item("AnnouncementContent"), true)
end)

Notice:Method("OnClickBtn", 2, function(self, tag, node)
    if tag == "close" then
        self:Close()
        return
    end
    self:Base("OnClickBtn", tag, node)
end)

Notice:Method("OnHide", 0, function(self) self:Base("OnHide") end)
Notice:Method("OnClose", 0, function(self) self:Base("OnClose") end)
