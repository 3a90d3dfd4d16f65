// The main of a benchmark program that measures a path against a baseline in the same run: each
// benchmark is repeated, its fastest run counts (other work on the machine only ever adds time),
// and the ratio of the two is printed at the end.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace BenchRatio {

inline double Fastest(const std::vector<double>& times) { return *std::min_element(times.begin(), times.end()); }

// Registers a benchmark repeated five times with its fastest run as the "min" aggregate.
inline void Register(const char* szName, void (*pFunction)(benchmark::State&)) {
  benchmark::RegisterBenchmark(szName, pFunction)
      ->Unit(benchmark::kMillisecond)
      ->Repetitions(5)
      ->ComputeStatistics("min", Fastest);
}

// Keeps the fastest time of each benchmark.
class RatioReporter : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "min")
        m_Times[run.run_name.function_name] = run.GetAdjustedRealTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> m_Times;
};

// Runs what was registered and prints "szText = ratio (goal: dGoal or less)".
inline int Main(int argc, char** argv, const char* szBase, const char* szMeasured, const char* szText, double dGoal) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const auto itBase = reporter.m_Times.find(szBase);
  const auto itMeasured = reporter.m_Times.find(szMeasured);
  if (itBase != reporter.m_Times.end() && itMeasured != reporter.m_Times.end() && itBase->second > 0)
    printf("%s = %.2f (goal: %g or less)\n", szText, itMeasured->second / itBase->second, dGoal);
  benchmark::Shutdown();
  return 0;
}

}  // namespace BenchRatio
