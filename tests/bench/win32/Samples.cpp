// Samples. Medians and the 90th percentile by rank in the sorted samples,
// nearest rank rounded.
#include "Samples.h"

#include <algorithm>

namespace Bench {

bool alternate(int warmUp, int count, const Sample& player, const Sample& baseline, Paired& out) {
  for (int i = 0; i < warmUp + count; ++i) {
    const double p = player();
    const double b = p < 0 ? -1 : baseline();
    if (p < 0 || b < 0) return false;
    if (i < warmUp) continue;
    out.player.push_back(p);
    out.baseline.push_back(b);
  }
  return true;
}

Figures figures(std::vector<double> samples) {
  if (samples.empty()) return {0.0, 0.0};
  std::sort(samples.begin(), samples.end());
  auto at = [&](double q) { return samples[static_cast<size_t>(q * (samples.size() - 1) + 0.5)]; };
  return {at(0.5), at(0.9)};
}

}  // namespace Bench
