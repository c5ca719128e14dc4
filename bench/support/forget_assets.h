#pragma once

namespace Bench {

/// Drops every cached table, catalogue entry, path and loaded asset, whoever read them: a benchmark that brings its
/// own tables and templates calls it first, since a catalogue an earlier benchmark cached would not name them.
void ForgetAssets();

} // namespace Bench
