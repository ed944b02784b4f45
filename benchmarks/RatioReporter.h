#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

// Console output as usual, plus each benchmark's time per iteration, so a run
// can end with the ratios between two benchmarks it measured.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Iteration)
        times[run.benchmark_name()] =
            run.GetAdjustedRealTime() * 1.0 / benchmark::GetTimeUnitMultiplier(run.time_unit);
    ConsoleReporter::ReportRuns(runs);
  }

  // Time of `a` over time of `b`; 0 when `b` did not run.
  double ratio(const std::string& a, const std::string& b) const {
    const auto ta = times.find(a), tb = times.find(b);
    if (ta == times.end() || tb == times.end() || tb->second <= 0) return 0.0;
    return ta->second / tb->second;
  }

  std::map<std::string, double> times;
};
