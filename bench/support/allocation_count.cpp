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

void Bench::ReportAllocations(benchmark::State& state, std::uint64_t before, const std::string& name,
                              std::int64_t units)
{
    const std::int64_t divisor = units < 0 ? static_cast<std::int64_t>(state.iterations()) : units;
    if (before == 0 || divisor == 0) {
        state.SetLabel("allocations are not counted in this build");
        return;
    }
    state.counters[name] = static_cast<double>(AllocationCount() - before) / static_cast<double>(divisor);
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
