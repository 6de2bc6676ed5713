#pragma once
// A console reporter that keeps each benchmark's time per iteration, so a program can print the
// ratio of a measurement to its baseline after the table. Times are keyed by the full benchmark
// name ("BM_Flush/1500/min_time:1.000") and, for runs without arguments, by the function name;
// a benchmark repeated keeps every repetition's time too.
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.iterations == 0) continue;
            times[run.benchmark_name()] = run.GetAdjustedRealTime();
            times.emplace(run.run_name.function_name, run.GetAdjustedRealTime());
            if (run.repetitions > 1) repetitions[run.run_name.function_name].push_back(run.GetAdjustedRealTime());
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
    // Each repetition's time per iteration, for benchmarks run more than once.
    std::map<std::string, std::vector<double>> repetitions;
};
