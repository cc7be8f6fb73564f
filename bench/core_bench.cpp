// A full data file (1000 records) read, reminded and written back.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "core/record_line.hpp"
#include "core/record_table.hpp"
#include "core/text_patterns.hpp"
#include "reminders/reminder_list.hpp"

namespace {

using namespace std::chrono;
using namespace dayvane;

const Date kToday = 2001y / June / 10;

// Dates spread over the year and warnings from 0 to 60 days, so some records are due.
std::string sampleRecord(int index) {
  const Date date{sys_days{1950y / January / 1} + days{index * 37}};
  const int type = index % 10 == 9 ? Disabled : (index % 3 == 0 ? AnnualNoYear : AnnualWithYear);
  return buildStoreLine(formatDdMmmYyyy(date), fitTo30("Event number " + std::to_string(index)),
                        std::to_string(index % 61), type);
}

class FullDataFile {
 public:
  FullDataFile() {
    std::string pattern = (std::filesystem::temp_directory_path() / "dayvane-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary directory");
    directory_ = pattern;
    std::ofstream file(path(), std::ios::binary);
    for (int i = 0; i < RecordTable::kSlots; ++i) file << sampleRecord(i) << "\r\n";
  }
  ~FullDataFile() { std::filesystem::remove_all(directory_); }

  std::filesystem::path path() const { return directory_ / "events.dat"; }

 private:
  std::filesystem::path directory_;
};

const FullDataFile& dataFile() {
  static const FullDataFile file;
  return file;
}

RecordTable loadedTable() {
  RecordTable table;
  if (!table.readDataFile(dataFile().path())) throw std::runtime_error("cannot read the data file");
  return table;
}

void readDataFile(benchmark::State& state) {
  for (auto _ : state) {
    RecordTable table;
    benchmark::DoNotOptimize(table.readDataFile(dataFile().path()));
  }
}
BENCHMARK(readDataFile)->Unit(benchmark::kMicrosecond);

void reminderLinesOfAFullTable(benchmark::State& state) {
  const RecordTable table = loadedTable();
  for (auto _ : state) benchmark::DoNotOptimize(reminderLines(table, kToday));
  state.counters["lines"] = static_cast<double>(reminderLines(table, kToday).size());
}
BENCHMARK(reminderLinesOfAFullTable)->Unit(benchmark::kMicrosecond);

// What the main window does at start: read the file and build the reminder view.
void readAndRemind(benchmark::State& state) {
  for (auto _ : state) {
    RecordTable table;
    benchmark::DoNotOptimize(table.readDataFile(dataFile().path()));
    benchmark::DoNotOptimize(reminderLines(table, kToday));
  }
}
BENCHMARK(readAndRemind)->Unit(benchmark::kMicrosecond);

// Includes the fsync and rename that keep the file whole, so the disk dominates.
void writeDataFile(benchmark::State& state) {
  const RecordTable table = loadedTable();
  for (auto _ : state) {
    if (!table.writeDataFile(dataFile().path())) state.SkipWithError("write failed");
  }
}
BENCHMARK(writeDataFile)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
