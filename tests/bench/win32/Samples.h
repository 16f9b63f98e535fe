// Paired samples: the player's measurement and its baseline's, taken in
// turn sample by sample, so that whatever else the machine does during a
// run weighs on both alike; and the medians that the table prints.
#pragma once

#include <functional>
#include <vector>

namespace Bench {

struct Paired {
  std::vector<double> player;
  std::vector<double> baseline;
};

// A sample gives milliseconds, or a negative number when it failed.
using Sample = std::function<double()>;

// warmUp pairs first, not kept (the player loads code and fills caches on
// its first commands), then count pairs: player, baseline, player, ...
// Stops at the first failed sample; false then.
bool alternate(int warmUp, int count, const Sample& player, const Sample& baseline, Paired& out);

struct Figures {
  double median;
  double p90;
};
Figures figures(std::vector<double> samples);

}  // namespace Bench
