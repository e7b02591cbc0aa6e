// The balance tool's fights: a mix of wins and deaths (a level-1 character with a dagger
// against the Orc), so every fight ends in a kill or a death and touches the combat log.
// The rate must not fall as the number of fights grows.
#include <benchmark/benchmark.h>

#include "balance/balance.h"

namespace {

void BM_BalanceFights(benchmark::State& state) {
    static ostrel::balance::Arena arena(OSTREL_GAMEDIR);
    ostrel::balance::Loadout novice;
    novice.weapon = 13;  // the dagger
    const int fights = static_cast<int>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(arena.play(novice, 44, fights, 7));
    state.SetItemsProcessed(state.iterations() * fights);
}
BENCHMARK(BM_BalanceFights)->Arg(1000)->Arg(8000)->Unit(benchmark::kMillisecond);

}  // namespace
