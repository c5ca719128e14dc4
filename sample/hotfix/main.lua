-- The sample's script module. The client starts it once it has set itself up, and calls the classes below by name:
-- the screens whose templates name a handler the client does not have, and the static entries it knows.

local Main = Class("HotfixMain")

-- The client calls this entry after every load of the module and logs an error when it is missing. The sample has
-- nothing to prepare: its screens and entries are found by name when the client first needs them.
Main:Static("Start", 0, function()
end)
