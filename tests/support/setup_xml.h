/*
 * Assembles a start-up settings XML text from fixed parts and the caller's pieces, without parsing
 * or escaping them.
 */
#pragma once

#include <string>

namespace Testing {

/// A start-up settings text that loads; `publicAttributes` and `debug` replace parts of it.
inline std::string SetupXml(std::string publicExtra = "", std::string network = "", bool isPublic = false)
{
    // Empty means the default block of two servers with the second active; a caller that wants no
    // Network element can pass a single space.
    if (network.empty()) {
        network = R"(<Network active="2">
    <NetworkSetting id="1" name="one" ip="10.0.0.1" port="7001" res_version="11" all_remove_res="1" child_remove_res="2"/>
    <Comment/>
    <NetworkSetting id="2" name="two" ip="10.0.0.2" port="7002" res_version="12" all_remove_res="3" child_remove_res="4"/>
  </Network>)";
    }
    // publicExtra lands inside the Public tag after its last attribute, so it has to be attribute
    // text such as a="b" and must not repeat a name already there, which XML forbids.
    return std::string(R"(<?xml version="1.0" encoding="utf-8"?>
<Setup>
  <Public public=")") +
           (isPublic ? "true" : "false") +
           R"(" code_version="7" show_version="1.2.3" language="3" hotUpdateMode=" TRUE "
    smallPackage="false" encry="true" abEncry="false" show_contact="true" distribution_version="1" local="true"
    useSDKLogin="false" useAB="true" overrideExit="false" showFloatSetting="false" )" +
           publicExtra + R"(/>
  )" + network +
           R"(
  <SDKSetting active="2">
    <sdkSetting1 gameId="1" platformId="1" channel="1" chidChannel="1"/>
    <sdkSetting2 gameId="20" platformId="21" channel="22" chidChannel="23"/>
  </SDKSetting>
  <CrashReport enable="true"><Android appid="crash-app" appkey="crash-key"/></CrashReport>
  <Debug log="true" showFPS="false" isDebugger="false" ServerIPTest="true" GMFloat="true" Sapprft="false"/>
</Setup>
)";
}

} // namespace Testing
