// Mixing one second of output with 16 voices, in the block size of a 60 Hz frame, as the audio
// system does: mono 22050 Hz clips resampled to 44100 Hz at assorted pitches, routed into groups.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioMixingCore.h"

using namespace engine;

namespace {

void BM_MixOneSecond16Voices(benchmark::State& state) {
    const int voices = int(state.range(0));
    std::vector<float> tone(22050 * 2);
    for (size_t i = 0; i < tone.size(); ++i)
        tone[i] = 0.1f * std::sin(0.05f * float(i));
    auto clip = AudioClip::Create("tone", 1, 22050, tone);
    auto mixer = AudioMixer::CreateDefault();
    AudioMixingCore core(44100);
    for (int v = 0; v < voices; ++v) {
        auto id = core.CreateSource();
        core.SetLoop(id, true);
        core.SetPitch(id, 0.75f + 0.05f * float(v));
        core.SetOutputGroup(id, mixer->Group(1 + v % 2));
        core.Play(id, clip);
    }
    const int block = 44100 / 60;
    std::vector<float> out(size_t(block) * 2);
    for (auto _ : state) {
        for (int done = 0; done < 44100; done += block) {
            core.Mix(out.data(), std::min(block, 44100 - done));
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["voices"] = core.ActiveVoiceCount();
}
BENCHMARK(BM_MixOneSecond16Voices)->Arg(16)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
