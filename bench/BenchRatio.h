// The main of a benchmark program that measures a path against a floor in the same run.  The steps
// run in rounds: each round runs every step back to back (in the registered order, then reversed in
// the next round), so the floor and the measured code share whatever the machine is doing at that
// moment.  A ratio is taken in each round and the median of the rounds' ratios is printed with its
// spread.  The ratio of the times on the CPU is printed beside it: on a machine so busy that the
// program waits for a core, it tells the work apart from the waiting (file reads and writes wait
// on the disk as well, so there the first figure is the one that counts).  "--rounds=N" sets the
// number of rounds (21 by default).  Every figure is printed with the build type it was compiled in:
// the goals are a Release build's, and other build types give other ratios.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace BenchRatio {

using Function = void (*)(benchmark::State&);

struct Step {
  std::string strName;
  Function pFunction;
};

inline std::vector<Step>& Steps() {
  static std::vector<Step> s_Steps;
  return s_Steps;
}

// CMake's build type, given by bench/CMakeLists.txt.
#ifdef BENCH_BUILD_TYPE
inline constexpr const char* XD_BuildType = BENCH_BUILD_TYPE;
#else
inline constexpr const char* XD_BuildType = "unknown";
#endif

inline int& RoundCount() {
  static int s_nRounds = 21;
  return s_nRounds;
}

// Each step is run at least this long in a round, so a round of short steps is not all timer noise.
constexpr double XD_RoundSeconds = 0.05;

// Adds a step to the rounds run by the next RunRounds.
inline void Register(const char* szName, Function pFunction) { Steps().push_back({szName, pFunction}); }

// Takes "--rounds=N" off the arguments, then the benchmark library's own, and prints the build type
// first.  Once: a program may call it before Main, which calls it again.
inline void Initialize(int* pArgc, char** argv) {
  static bool s_bInitialized = false;
  if (std::exchange(s_bInitialized, true)) return;
  printf("build type: %s (the goals are a Release build's)\n", XD_BuildType);
  int nKept = 1;
  for (int i = 1; i < *pArgc; ++i) {
    if (std::strncmp(argv[i], "--rounds=", 9) == 0) RoundCount() = std::max(1, std::atoi(argv[i] + 9));
    else argv[nKept++] = argv[i];
  }
  *pArgc = nKept;
  benchmark::Initialize(pArgc, argv);
}

// The time of one iteration of each step in each round, in milliseconds.
class Rounds {
public:
  std::map<std::string, std::vector<double>> m_Times;
  std::map<std::string, std::vector<double>> m_CpuTimes;
  std::map<std::string, benchmark::IterationCount> m_Iterations;
  bool m_bFailed = false;

  static double Median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const size_t nHalf = values.size() / 2;
    return values.size() % 2 ? values[nHalf] : 0.5 * (values[nHalf - 1] + values[nHalf]);
  }
  double MedianTime(const std::string& strName) const {
    const auto it = m_Times.find(strName);
    return it == m_Times.end() ? 0.0 : Median(it->second);
  }
  // Measured over base in each round that ran both.
  std::vector<double> Ratios(const std::string& strMeasured, const std::string& strBase, bool bCpu = false) const {
    const std::map<std::string, std::vector<double>>& times = bCpu ? m_CpuTimes : m_Times;
    std::vector<double> ratios;
    const auto itMeasured = times.find(strMeasured);
    const auto itBase = times.find(strBase);
    if (itMeasured == times.end() || itBase == times.end()) return ratios;
    for (size_t i = 0; i < std::min(itMeasured->second.size(), itBase->second.size()); ++i) {
      if (itBase->second[i] > 0) ratios.push_back(itMeasured->second[i] / itBase->second[i]);
    }
    return ratios;
  }
  double MedianRatio(const std::string& strMeasured, const std::string& strBase) const {
    return Median(Ratios(strMeasured, strBase));
  }
};

// Collects what the runs report; the console gets only the summary.
class RoundReporter : public benchmark::BenchmarkReporter {
public:
  explicit RoundReporter(Rounds& rounds) : m_Rounds(rounds) {}
  bool ReportContext(const Context&) override { return true; }
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      const std::string& strName = run.run_name.function_name;
      const std::string strStep = strName.substr(0, strName.rfind('#'));
      if (run.error_occurred) {
        printf("%s failed: %s\n", strStep.c_str(), run.error_message.c_str());
        m_Rounds.m_bFailed = true;
        continue;
      }
      m_Rounds.m_Times[strStep].push_back(run.GetAdjustedRealTime());
      m_Rounds.m_CpuTimes[strStep].push_back(run.GetAdjustedCPUTime());
      m_Rounds.m_Iterations[strStep] = run.iterations;
    }
  }

private:
  Rounds& m_Rounds;
};

inline std::string RoundName(const Step& step, const char* szRound) { return step.strName + "#" + szRound; }

// Runs the registered steps: one pass each to set how many iterations a round takes, then the
// rounds.  Prints each step's median time and spread, and clears the steps.
inline Rounds RunRounds() {
  const std::vector<Step> steps = std::exchange(Steps(), {});
  Rounds calibration;
  {
    for (const Step& step : steps) {
      benchmark::RegisterBenchmark(RoundName(step, "calibrate").c_str(), step.pFunction)
          ->Unit(benchmark::kMillisecond)
          ->MinTime(XD_RoundSeconds);
    }
    RoundReporter reporter(calibration);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::ClearRegisteredBenchmarks();
  }
  for (int nRound = 0; nRound < RoundCount(); ++nRound) {
    const std::string strRound = std::to_string(nRound);
    for (size_t i = 0; i < steps.size(); ++i) {
      const Step& step = steps[nRound % 2 ? steps.size() - 1 - i : i];
      const auto it = calibration.m_Iterations.find(step.strName);
      if (it == calibration.m_Iterations.end()) continue;
      benchmark::RegisterBenchmark(RoundName(step, strRound.c_str()).c_str(), step.pFunction)
          ->Unit(benchmark::kMillisecond)
          ->Iterations(it->second);
    }
  }
  Rounds rounds;
  rounds.m_bFailed = calibration.m_bFailed;
  RoundReporter reporter(rounds);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::ClearRegisteredBenchmarks();
  for (const Step& step : steps) {
    const auto it = rounds.m_Times.find(step.strName);
    if (it == rounds.m_Times.end()) continue;
    printf("%-28s %10.3f ms (min %.3f, max %.3f; on the CPU %.3f) over %zu rounds of %lld iterations\n",
           step.strName.c_str(), Rounds::Median(it->second), *std::min_element(it->second.begin(), it->second.end()),
           *std::max_element(it->second.begin(), it->second.end()), Rounds::Median(rounds.m_CpuTimes[step.strName]),
           it->second.size(), static_cast<long long>(rounds.m_Iterations[step.strName]));
  }
  return rounds;
}

// "szText = median (min m, max M over N rounds; on the CPU c) (goal: dGoal or less; Release build)".
inline void PrintRatio(const Rounds& rounds, const char* szMeasured, const char* szBase, const char* szText,
                       double dGoal) {
  const std::vector<double> ratios = rounds.Ratios(szMeasured, szBase);
  if (ratios.empty()) return;
  printf("%s = %.2f (min %.2f, max %.2f over %zu rounds; on the CPU %.2f) (goal: %g or less; %s build)\n", szText,
         Rounds::Median(ratios), *std::min_element(ratios.begin(), ratios.end()),
         *std::max_element(ratios.begin(), ratios.end()), ratios.size(),
         Rounds::Median(rounds.Ratios(szMeasured, szBase, true)), dGoal, XD_BuildType);
}

struct Ratio {
  const char* szMeasured;
  const char* szBase;
  const char* szText;
  double dGoal;
};

// A line each, in order.
inline void PrintRatios(const Rounds& rounds, std::initializer_list<Ratio> ratios) {
  for (const Ratio& ratio : ratios) PrintRatio(rounds, ratio.szMeasured, ratio.szBase, ratio.szText, ratio.dGoal);
}

// Ends the program's use of the benchmark library; the program's exit status.
inline int Finish(const Rounds& rounds) {
  benchmark::Shutdown();
  return rounds.m_bFailed ? 1 : 0;
}

// Runs what was registered and prints the ratio of szMeasured to szBase.
inline int Main(int argc, char** argv, const char* szBase, const char* szMeasured, const char* szText, double dGoal) {
  Initialize(&argc, argv);
  const Rounds rounds = RunRounds();
  PrintRatio(rounds, szMeasured, szBase, szText, dGoal);
  return Finish(rounds);
}

}  // namespace BenchRatio
