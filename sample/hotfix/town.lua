-- The town screen (20014), where the player lands after logging in.

local Town = Class("UIMain", "UIHandler")

-- Portraits and name texts of the heroes the companion row can offer, so that the name follows the language.
local kCompanionIcons = {[101] = "40020,HeroKnight", [102] = "40020,HeroMage", [103] = "40020,HeroRanger",
                         [104] = "40020,HeroCleric"}
local kCompanionNameTexts = {[101] = 110070, [102] = 110071, [103] = 110072, [104] = 110073}

-- Whether the hero is one of the player's heroes already: choosing him again brings nobody new.
local function InParty(hero)
    for _, member in ipairs(HFDataMgr.get_Instance():get_HeroData():Heroes()) do
        if member.heroId == hero then return true end
    end
    return false
end

-- The offline server gives the player no name; the story calls the player "旅人", and so does the profile then.
local kNamelessPlayerText = 120313
local kProfileScreen = 20700

local function ShowProfile()
    Native("UIPlayerInfo").ShowPlayerInfo()
    local me = Native("UserPlayer").MyUserPlayer()
    local shown = Native("UIManager").GetUI(kProfileScreen)
    if shown == nil or me == nil or me.Name ~= "" then return end
    Native("UIUtility").SetCom_Text(shown, "Name_txt", Native("LanguageManager").GetText(kNamelessPlayerText, {}), false)
end

Town:Method("OnInit", 0, function(self)
    self:Base("OnInit")
    HFDataMgr.get_Instance():Refresh()
    -- A companion chosen where the row is offered is shown as the player's new hero, unless he is with the player
    -- already.
    self:AddEventListener(4028, function(hero)
        if kCompanionIcons[hero] == nil or InParty(hero) then return end
        local screens = Native("UIManager")
        screens.CreateUI(22143, true)
        local shown = screens.GetUI(22143)
        if shown == nil then return end
        shown:SetUIData({"GetNewHero", {hero}})
        -- One hero is shown on the entry template itself, which the screen binds by name.
        local utility = Native("UIUtility")
        utility.SetCom_Image(shown, "FirstHeroIcon", kCompanionIcons[hero], false)
        utility.SetCom_Text(shown, "FirstHeroName", Native("LanguageManager").GetText(kCompanionNameTexts[hero], {}), false)
        -- The entry is the level-up head; a hero just met has no experience gain to show.
        for _, tag in ipairs({"FirstHeroLevel", "FirstHeroBar", "FirstHeroGain"}) do
            utility.SetCom_Active(shown, tag, false, false)
        end
    end)
end)

-- The stage list (10012) and the chapter screen are the town's ways into a stage.
Town:Method("OnClickBtn", 2, function(self, tag, node)
    if tag == "stageList" then
        Native("UIManager").CreateUI(10012, true)
        return
    end
    if tag == "chapters" then
        Native("CodeJump").Jump(Native("e_type_System").Chapter, nil, nil)
        return
    end
    if tag == "profile" then
        ShowProfile()
        return
    end
    -- The shop and the player's heroes open as their jump codes do anywhere else: Heroes and Cards both show the
    -- party.
    if tag == "shop" then
        Native("CodeJump").Jump(Native("e_type_System").shop, nil, nil)
        return
    end
    if tag == "heroes" or tag == "cards" then
        Native("CodeJump").Jump(Native("e_type_System").heroCardMain, nil, nil)
        return
    end
    self:Base("OnClickBtn", tag, node)
end)

Town:Method("OnHide", 0, function(self) self:Base("OnHide") end)
Town:Method("OnClose", 0, function(self) self:Base("OnClose") end)
