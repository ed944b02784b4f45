#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <set>
#include <string>
#include <vector>

// Console output as usual, plus each benchmark's time per iteration, so a run
// can end with the ratios between two benchmarks it measured. With
// --benchmark_repetitions the median of the repetitions is used.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      const double time =
          run.GetAdjustedRealTime() * 1.0 / benchmark::GetTimeUnitMultiplier(run.time_unit);
      // "BM_Reload/20", without the repetitions' suffix.
      std::string name = run.run_name.function_name;
      if (!run.run_name.args.empty()) name += '/' + run.run_name.args;
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
        times[name] = time;
        medians.insert(name);
      } else if (run.run_type == Run::RT_Iteration && !medians.count(name)) {
        times[name] = time;
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

  // Time of `a` over time of `b`; 0 when `b` did not run.
  double ratio(const std::string& a, const std::string& b) const {
    const auto ta = times.find(a), tb = times.find(b);
    if (ta == times.end() || tb == times.end() || tb->second <= 0) return 0.0;
    return ta->second / tb->second;
  }

  std::map<std::string, double> times;
  std::set<std::string> medians;
};
