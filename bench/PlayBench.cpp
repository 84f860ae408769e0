#include <benchmark/benchmark.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "keyboard/KeyScript.h"
#include "keyboard/KeyboardScript.h"
#include "play/GameScript.h"
#include "shelves/ItemScript.h"
#include "support/MiniLevel.h"
#include "ui/UIManager2.h"

namespace sw::testing {
namespace {

// Twenty names of 6 to 14 letters.
const std::vector<std::string> kNames = {"APPLEJUICE",     "BANANABREAD",  "CHERRYTOMATO",   "DARKCHOCOLATE",
                                         "ELDERFLOWERTEA", "FIGJAM",       "GINGERBISCUIT",  "HAZELNUTSPREAD",
                                         "ICEDCOFFEE",     "JASMINERICE",  "KIDNEYBEANS",    "LEMONCURD",
                                         "MAPLESYRUPJAR",  "NOODLESOUP",   "OLIVEOIL",       "PEANUTBUTTER",
                                         "QUINCEPASTE",    "RASPBERRYJAM", "SPARKLINGWATER", "TOMATOKETCHUP"};

// Twenty shelves of six items, every front name different; three key words
// per name fill the twelve slots with the keys of four names.
MiniLevelData LargeLevel() {
  MiniLevelData data;
  data.keyWordCount = 3;
  data.slotRows = 3;
  for (size_t s = 0; s < 20; ++s) {
    std::vector<std::string> shelf;
    for (size_t k = 0; k < 6; ++k) shelf.push_back(kNames[(s + k * 7) % kNames.size()]);
    data.shelves.push_back(shelf);
  }
  return data;
}

std::unique_ptr<MiniLevel> StartLargeLevel() {
  auto level = std::make_unique<MiniLevel>(LargeLevel());
  level->WaitForKeys();
  return level;
}

// Every front name that is not on the keyboard finds the grid full, so each
// layout breaks every key and lays out four names again.
void BM_PlaceKeys(benchmark::State& state) {
  auto level = StartLargeLevel();
  for (auto _ : state) {
    level->keyboard().CallOperation("Start2", 0);
    state.PauseTiming();
    level->Wait(1.1f);  // the broken keys go, the new ones start
    state.ResumeTiming();
  }
}
BENCHMARK(BM_PlaceKeys)->Unit(benchmark::kMicrosecond)->Iterations(300);

// The hint over twenty front items and a full keyboard, nothing typed.
void BM_Hint(benchmark::State& state) {
  auto level = StartLargeLevel();
  level->ui().coin = INT_MAX / 2;
  level->log().keepAtMost = 10000;
  for (auto _ : state) level->game().Hint();
}
BENCHMARK(BM_Hint)->Unit(benchmark::kMicrosecond);

// A successful send of the name of the first front item; the level is
// started again when its items run out.
void BM_WordSent(benchmark::State& state) {
  auto level = StartLargeLevel();
  for (auto _ : state) {
    state.PauseTiming();
    std::string word;
    for (const Ref<ItemScript>& item : level->game().itemList)
      if (item && item->IsFrontOfShelf()) {
        word = item->itemName;
        break;
      }
    if (word.empty()) {
      level = StartLargeLevel();
      word = level->FrontItem(0)->itemName;
    }
    state.ResumeTiming();
    benchmark::DoNotOptimize(level->game().WordSent(word));
  }
}
BENCHMARK(BM_WordSent)->Unit(benchmark::kMicrosecond)->Iterations(1000);

}  // namespace
}  // namespace sw::testing
