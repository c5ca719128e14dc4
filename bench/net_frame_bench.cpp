#include "core/debug.h"
#include "net/game_frame.h"
#include "net/message_dispatch.h"

#include <benchmark/benchmark.h>

namespace {

/// Cuts a full receive buffer of 12-byte frames and dispatches every frame to its handler, as a frame of the game
/// does after a burst of replies.
void FrameCut(benchmark::State& state)
{
    const auto frames = static_cast<std::size_t>(state.range(0));
    std::vector<std::uint8_t> buffer;
    BufferWriter writer;
    for (std::size_t i = 0; i < frames; ++i) {
        const auto frame = GameFrame::Build(writer, 29'999, static_cast<std::int32_t>(i % 1000), nullptr);
        buffer.insert(buffer.end(), frame.begin(), frame.end());
    }
    const bool printLog = Debug::PrintLog();
    Debug::SetPrintLog(false);
    CClientHandleMessage dispatcher;
    std::int64_t handled = 0;
    dispatcher.RegisterHandlerMessage(29'999, [&handled](CNetRecvMsg&) { ++handled; });
    std::vector<std::shared_ptr<const BufferReader>> queue;
    queue.reserve(frames);
    for (auto _ : state) {
        queue.clear();
        const std::size_t consumed = GameFrame::Cut(
            buffer, [&queue](std::unique_ptr<BufferReader> frame) { queue.push_back(std::move(frame)); });
        benchmark::DoNotOptimize(consumed);
        for (const auto& frame : queue) {
            CNetRecvMsg message;
            message.MessageId = frame->CmdID();
            message.SetUniqueId(frame->UniqueId());
            message.MessageData = frame;
            dispatcher.ClientHandleMessage(message);
        }
    }
    Debug::SetPrintLog(printLog);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * frames));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * buffer.size()));
    benchmark::DoNotOptimize(handled);
}

} // namespace

// 42,666 frames fill the 512,000-byte receive buffer; the smaller sizes show the time grows linearly.
BENCHMARK(FrameCut)->Arg(42'666 / 4)->Arg(42'666 / 2)->Arg(42'666)->Unit(benchmark::kMillisecond);
