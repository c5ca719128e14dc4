#pragma once

#include <string_view>

/// The class helper every module starts with. Lua has no overloads or parameter counts, so a class declares each
/// method with its name and count: `C:Method("ShowUI", 3, function(self, a, b, c) ... end)` and
/// `C:Static("ShowUI", 1, function(id) ... end)`. A call picks the first declared method whose count matches the
/// arguments it received (explicit nils count). A method may name its parameter types instead of a count
/// (`C:Method("MergeFrom", {"CodedInputStream"}, fn)`): the game then finds it by that exact list, which is how two
/// methods of one name and count are told apart. Returns the class table, kept by the host.
inline constexpr std::string_view kLuaPrelude = R"lua(
local classes = {}
local rawget, rawset, select, setmetatable, error, type = rawget, rawset, select, setmetatable, error, type

local function sameTypes(declared, wanted)
    if declared == nil or #declared ~= #wanted then
        return false
    end
    for i = 1, #wanted do
        if declared[i] ~= wanted[i] then
            return false
        end
    end
    return true
end

-- With `types`, only a method declared with exactly that parameter list matches; otherwise the count selects.
local function find(cls, name, count, static, types)
    while cls do
        local list = rawget(cls, "__methods")
        for i = 1, #list do
            local m = list[i]
            if m.name == name and (static == nil or m.static == static) then
                if (types == nil and m.count == count) or (types ~= nil and sameTypes(m.types, types)) then
                    return m
                end
            end
        end
        cls = rawget(cls, "__base")
    end
    return nil
end

local function dispatch(cls, name, ...)
    local n = select("#", ...)
    local cursor = cls
    while cursor do
        local list = rawget(cursor, "__methods")
        for i = 1, #list do
            local m = list[i]
            if m.name == name and ((m.static and m.count == n) or (not m.static and m.count == n - 1)) then
                return m.fn(...)
            end
        end
        cursor = rawget(cursor, "__base")
    end
    error("no method " .. rawget(cls, "__name") .. "." .. name .. " for " .. n .. " arguments", 3)
end

local function hasName(cls, name)
    while cls do
        local list = rawget(cls, "__methods")
        for i = 1, #list do
            if list[i].name == name then
                return true
            end
        end
        cls = rawget(cls, "__base")
    end
    return false
end

local function dispatcher(cls, name)
    local cache = rawget(cls, "__dispatch")
    local d = cache[name]
    if d == nil then
        d = function(...) return dispatch(cls, name, ...) end
        cache[name] = d
    end
    return d
end

local api = {}

local function declare(cls, name, countOrTypes, fn, static)
    local count, types = countOrTypes, nil
    if type(countOrTypes) == "table" then
        count, types = #countOrTypes, countOrTypes
    elseif type(countOrTypes) ~= "number" then
        error("method " .. tostring(name) .. " needs a parameter count or a list of parameter types", 3)
    end
    local list = rawget(cls, "__methods")
    list[#list + 1] = {name = name, count = count, types = types, fn = fn, static = static}
end

function api.Method(cls, name, countOrTypes, fn)
    declare(cls, name, countOrTypes, fn, false)
end

function api.Static(cls, name, countOrTypes, fn)
    declare(cls, name, countOrTypes, fn, true)
end

local function nativeBase(cls)
    while cls do
        local base = rawget(cls, "__nativeBase")
        if base then
            return base
        end
        cls = rawget(cls, "__base")
    end
    return nil
end

function api.New(cls)
    if nativeBase(cls) then
        error("objects of " .. rawget(cls, "__name") .. " are made by the game", 2)
    end
    local obj = setmetatable({}, rawget(cls, "__mt"))
    local ctor = find(cls, "Ctor", 0, false)
    if ctor then
        ctor.fn(obj)
    end
    return obj
end

local function instanceIndex(cls)
    return function(obj, key)
        if key == "Base" then
            return function(self, name, ...)
                local native = rawget(self, "__native")
                if native == nil then
                    error(rawget(cls, "__name") .. " has no game-side base", 2)
                end
                return native[name](native, ...)
            end
        end
        if hasName(cls, key) then
            return dispatcher(cls, key)
        end
        local native = rawget(obj, "__native")
        if native ~= nil then
            return native[key]
        end
        return nil
    end
end

function Class(name, base)
    if type(name) ~= "string" then
        error("a class needs a full name", 2)
    end
    local cls = {__name = name, __methods = {}, __dispatch = {}}
    if type(base) == "table" then
        cls.__base = base
    elseif type(base) == "string" then
        if classes[base] then
            cls.__base = classes[base]
        else
            cls.__nativeBase = base
        end
    end
    cls.__mt = {__index = instanceIndex(cls), __name = name, __class = cls}
    setmetatable(cls, {
        __index = function(c, key)
            local a = api[key]
            if a then
                return a
            end
            if hasName(c, key) then
                return dispatcher(c, key)
            end
            return nil
        end,
        __newindex = function() error("declare methods with Method or Static", 2) end,
    })
    classes[name] = cls
    return cls
end

-- Steps a script coroutine for the game's routine scheduler: each step answers the wait it yielded (true for the
-- next frame, seconds, or "endOfFrame"), or false once the coroutine has ended.
local function stepper(fn)
    local co = coroutine.create(fn)
    return function()
        local ok, wait = coroutine.resume(co)
        if not ok then
            error(wait, 0)
        end
        if coroutine.status(co) == "dead" then
            return false
        end
        if wait == nil then
            return true
        end
        return wait
    end
end

return {classes = classes, find = find, nativeBase = nativeBase, stepper = stepper}
)lua";
