#pragma once

#include <cstddef>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SKYVAULT_TESTS_ASAN 1
#endif
#endif

#ifdef SKYVAULT_TESTS_ASAN
#include <sanitizer/allocator_interface.h>
#else
#include <malloc.h>
#endif

namespace Testing {

/// Bytes of the heap in use now, large blocks mapped on their own included: the allocator's own count (the
/// sanitizer's where it replaces malloc).
inline std::size_t HeapInUse()
{
#ifdef SKYVAULT_TESTS_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
#endif
}

} // namespace Testing
