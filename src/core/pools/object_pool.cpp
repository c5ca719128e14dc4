/*
 * Reports the two releases a free stack refuses: a null element and the one already on top.
 */
#include "core/pools/object_pool.h"

#include "core/debug.h"

namespace Hearth::PoolDetail {

void LogReleasedTwice()
{
    Debug::LogError("Internal error. Trying to destroy object that is already released to pool.");
}

void LogReleasedNull()
{
    Debug::LogError("Internal error. Trying to release a null object to pool.");
}

} // namespace Hearth::PoolDetail
