/*
 * Backs the pooled bags of named values. One process-wide pool hands bags out through Get and
 * takes them back through Release, which empties them. The naming and logging helpers serve the
 * header's typed reads and run only when a read fails, so a successful read builds no type name.
 */
#include "core/params/key_params.h"

#include "core/global/singleton.h"
#include "core/pools/object_pool.h"
#include "engine/base/type_registry.h"

namespace KeyParamsDetail {

std::string RegisteredName(std::type_index type)
{
    const auto& types = Engine::TypeRegistry::Instance();
    if (const auto* info = types.Find(type)) {
        return info->Name();
    }
    if (const auto* info = types.FindEnum(type)) {
        return info->Name();
    }
    // The text is up to the compiler and may be mangled, so it suits log messages only.
    return type.name();
}

void LogMissing(std::string_view key, const std::string& typeName)
{
    Debug::LogError("Key :{},不存在{}", key, typeName);
}

void LogWrongType(std::string_view key, const std::string& typeName)
{
    Debug::LogError("Key :{}, 类型不为T {}", key, typeName);
}

} // namespace KeyParamsDetail

namespace {

// Kept by the registry of singletons, so that the pooled bags go with the managers.
struct BagPool {
    // The empty first action means nothing runs on Get. Clearing at release also lets go of held
    // objects while the bag waits.
    Hearth::ObjectPool<KeyParams> pool{{}, [](KeyParams& bag) { bag.Dispose(); }};
};

Hearth::ObjectPool<KeyParams>& Pool()
{
    return Singleton<BagPool>::Instance().pool;
}

} // namespace

std::shared_ptr<KeyParams> KeyParams::Get()
{
    return Pool().Get();
}

void KeyParams::Release(std::shared_ptr<KeyParams> keyParams)
{
    Pool().Release(std::move(keyParams));
}

std::int32_t KeyParams::PooledCount()
{
    return Pool().CountInactive();
}

Engine::Value KeyParams::operator[](std::string_view key) const
{
    if (const Engine::Value* value = mColection.Find(key)) {
        return *value;
    }
    return {};
}
