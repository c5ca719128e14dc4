-- The game's script module: it starts after the client has set itself up.
local Main = Class("HotfixMain")

Main:Static("Start", 0, function()
end)
