#pragma once

#include "engine/base/format.h"
#include "engine/base/value.h"

#include <vector>

/// The arguments of a `{0}`-style text as a script hands them over, a list of plain values: numbers keep their
/// kind, anything else is formatted as its text.
std::vector<Engine::FormatArg> ScriptFormatArgs(const Engine::ValueList& args);
