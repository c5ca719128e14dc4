-- The sample's script module. The client starts it once it has set itself up, and calls the classes below by name:
-- the screens whose templates name a handler the client does not have, and the static entries it knows.

local Main = Class("HotfixMain")

Main:Static("Start", 0, function()
end)
