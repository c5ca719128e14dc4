#pragma once

#include "assets/hotfix/hotfix_mgr.h"
#include "assets/hotfix/module_signature.h"
#include "assets/hotfix/script_adaptor.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace Testing {

/// A screen base for script classes to extend, standing in for the screen framework's handler.
class ScreenStandIn {
public:
    virtual ~ScreenStandIn() = default;

    virtual void OnShow() {}

    /// The base behaviour: the hide listener runs.
    virtual void OnHide() { ++hideListenerRuns; }

    virtual void OnClickBtn(std::string tag, std::int32_t node)
    {
        baseClicks += tag + ":" + std::to_string(node) + ";";
    }

    int hideListenerRuns = 0;
    std::string baseClicks;
};

/// The proxy of a script class extending `ScreenStandIn`.
class ScreenStandInProxy final : public ScreenStandIn, public ScriptProxy {
public:
    explicit ScreenStandInProxy(std::shared_ptr<ScriptObject> instance) : ScriptProxy(std::move(instance)) {}

    void OnShow() override { Forward(mOnShow, {}); }

    void OnHide() override
    {
        if (Forward(mOnHide, {}) == Outcome::Nested) {
            ScreenStandIn::OnHide();
        }
    }

    void OnClickBtn(std::string tag, std::int32_t node) override
    {
        const Engine::Value args[] = {tag, node};
        if (Forward(mOnClickBtn, args) == Outcome::Nested) {
            ScreenStandIn::OnClickBtn(std::move(tag), node);
        }
    }

private:
    AdaptMethod mOnShow{"OnShow", 0};
    AdaptMethod mOnClickBtn{"OnClickBtn", 2};
    AdaptMethod mOnHide{"OnHide", 0};
};

/// Serves module files from memory and owns a signing key, so each test builds the module set it needs.
class HotfixTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void Packaged(std::string source) { packaged[std::string(HotfixMgr::kModuleFile)] = std::move(source); }

    /// Puts `source` in the update folder, signed with the test key.
    void SignedUpdate(std::string source);

    std::map<std::string, std::string> packaged;
    std::map<std::string, std::string> update;
    ModuleSignature::KeyPair keys;
};

} // namespace Testing
