/*
 * Times three integer-vector operations one call per iteration, moving the input along between
 * calls so that successive calls differ.
 */
#include "core/math/area_geometry.h"
#include "core/math/int_math.h"

#include <benchmark/benchmark.h>

namespace {

void MoveTowards(benchmark::State& state)
{
    VInt3 position = VInt3::zero;
    // Both legs are multiples of a 3-4-5 triangle, so the target lies exactly 500000 from zero.
    const VInt3 target(300000, 0, 400000);
    for (auto _ : state) {
        position = VInt3::MoveTowards(position, target, 1000);
        if (position == target) {
            position = VInt3::zero;
        }
        benchmark::DoNotOptimize(position);
    }
}

BENCHMARK(MoveTowards);

void RotateTowards(benchmark::State& state)
{
    VInt3 facing = VInt3::forward;
    const VInt3 goal = VInt3(-1000, 0, 1000).NormalizeTo(VInt3::Precision);
    const VFactor step(1000, 10000);
    for (auto _ : state) {
        facing = VInt3::RotateTowards(facing, goal, step);
        if (facing == goal) {
            facing = VInt3::forward;
        }
        benchmark::DoNotOptimize(facing);
    }
}

BENCHMARK(RotateTowards);

void PointInSector(benchmark::State& state)
{
    const VFactor radiusSquared(25, 1);
    std::int32_t x = -5000;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            GUtility::PointInSector(VInt3(x, 0, 2000), VInt3::zero, VInt3::forward, radiusSquared, 90));
        // Sweeps x across the origin in steps of 7: the value after 4996 is 5003, which passes the
        // bound and sends the next call back to -5000.
        x = x >= 5000 ? -5000 : x + 7;
    }
}

BENCHMARK(PointInSector);

} // namespace
