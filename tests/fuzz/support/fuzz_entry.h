#pragma once

#include "core/debug.h"

#include <cstdlib>

/// What every fuzz entry shares: a broken invariant ends the run where the fuzzer can keep the input, and the log
/// stays quiet, since hostile inputs make the readers log on almost every call.
namespace Testing::Fuzz {

/// Aborts when `condition` is false, so that the fuzzer records the input that broke it.
inline void Require(bool condition)
{
    if (!condition) {
        std::abort();
    }
}

/// Turns the log's printing off, once for the whole run.
inline void QuietLog()
{
    static const bool quiet = [] {
        Debug::SetPrintLog(false);
        return true;
    }();
    (void)quiet;
}

} // namespace Testing::Fuzz
