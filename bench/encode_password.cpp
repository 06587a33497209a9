// The cost of one password encoding, which should stay between about 0.1 and
// 0.3 s: cheaper makes guessing cheap, dearer makes unlocking sluggish.
#include "password/encode_password.h"

#include <benchmark/benchmark.h>

namespace {

void BM_EncodePassword(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(tarv::EncodePassword("Rahsia123"));
}
BENCHMARK(BM_EncodePassword)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
