#!/usr/bin/env bash
# The long forms of the trials that the test run holds short: random play, stage cycles, a thousand battles and two
# hundred kills during an update at random moments and as many aimed at the moments that leave a file behind, under
# the address sanitizer, then the network and update tests under the thread sanitizer. Run by `./test --long`; each count can be set beforehand (see README).
set -euo pipefail
source "$(dirname "$0")/setup.sh"
skyvault_install_packages
skyvault_build sanitize skyvault_tests
skyvault_build thread skyvault_tests
cd "$skyvault_root"
skyvault_test_scratch

trial() {
    echo "== $1" >&2
    shift
    env "$@"
}

sanitized=build/sanitize/tests/skyvault_tests
for seed in ${SKYVAULT_RANDOM_SEEDS:-1 2 3 4}; do
    trial "random play, seed $seed" SKYVAULT_RANDOM_TAPS="${SKYVAULT_RANDOM_TAPS:-20000}" SKYVAULT_RANDOM_SEED="$seed" \
        "$sanitized" --gtest_filter=Journey.RandomTaps
done
trial "stage cycles" SKYVAULT_STAGE_CYCLES="${SKYVAULT_STAGE_CYCLES:-50}" "$sanitized" \
    --gtest_filter=Journey.StageCycles
trial "battles" SKYVAULT_BATTLES="${SKYVAULT_BATTLES:-1000}" "$sanitized" \
    --gtest_filter=BattlePlayTest.ManyVariedBattlesAllEnd
trial "kills during an update" SKYVAULT_UPDATE_KILLS="${SKYVAULT_UPDATE_KILLS:-200}" "$sanitized" \
    --gtest_filter='HotUpdateInterrupted.*'

network='AddressRequest.*:ClientSendMessageTest.*:ConnectionTest.*:ConnectivityCheckTest.*:DownloadList.*:GameFrame.*'
network+=':HotUpdateInterrupted.*:HotUpdateRun.*:LocalServerTest.*:LoginFlowTest.*:LoginReconnectTest.*'
network+=':MessageDispatchTest.*:NetRecvMsg.*:NetworkWaiting.*:OfflineFlowTest.*:SdkManagerTest.*:ServiceTest.*'
network+=':UnzipList.*:UpdateScreen.*:ZipUnpack.*:Journey.OnlineLogin:Journey.Reconnect:Journey.HotUpdate'
trial "network and update under the thread sanitizer" TSAN_OPTIONS="halt_on_error=1 ${TSAN_OPTIONS:-}" \
    build/thread/tests/skyvault_tests --gtest_filter="$network"
echo "== every long trial passed" >&2
