#include "allocation_count.h"

#include <atomic>
#include <cstdlib>
#include <new>

// The sanitizers bring their own operator new; under them nothing is counted.
#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define SKYVAULT_SANITIZED_NEW 1
#endif
#endif

namespace {

std::atomic<std::uint64_t> sAllocations{0};

} // namespace

std::uint64_t Bench::AllocationCount()
{
    return sAllocations.load(std::memory_order_relaxed);
}

#ifndef SKYVAULT_SANITIZED_NEW

// Counting replacements of the plain forms; the array and nothrow forms of the library forward to these.
void* operator new(std::size_t size)
{
    sAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}

#endif
