// The per-build cost of the day content: the steady state (nothing due), a due check of both day
// files (folder lookup and one metadata query each, file unchanged), and the cleaning of a dataset
// text of a few kilobytes, which runs only when a source changed.

#include "content/dataset_text.hpp"
#include "content/day_content.hpp"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>

namespace merovan {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono;

// The file names written by ContentFolder spell this same date, so a change here must be made in
// both names too, or the benchmarks would ask for a day that has no files.
constexpr year_month_day today{year{2026}, February, day{13}};

// Ends each copy with a blank line, so `times` copies stay separate paragraphs and whatever is
// appended next starts a new one.
std::string repeated(std::string_view paragraph, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += std::string(paragraph) + "\n\n";
    return out;
}

// The text is also placed between ''' marks in the TOML file of ContentFolder, so it must not
// contain three single quotes in a row.
std::string hebrew_text() {
    return "Monday 13 Shevat 5786\nEnglish paragraph of the day with a footnote.1\n"
           "יום שני י״ג שבט\nשיעורים: חומש: משפטים, שני עם פירש״י.\nתהלים: סו-סח.\nתניא: פרק כ.\n"
           "Torah lessons: Chumash: Mishpatim, Sheini with Rashi.\nTehillim: 66-68.\nTanya: Chapter 20.\n\n" +
           repeated("אדמו״ר הזקן אמר: צריכים לחיות עם הזמן, עם פרשת השבוע ופרשת היום. Rebbe quoted.", 25) +
           "FOOTNOTES\n1. A note.\n";
}

std::string english_text() {
    return "Torah lessons: Chumash: Mishpatim, Sheini with Rashi.\nTehillim: 66-68.\nTanya: Chapter 20.\n\n"
           "Monday 13 Shevat 5786\n" +
           repeated("The Alter Rebbe said:1 One must live with the times \u2014 with the weekly portion.2 ", 25) +
           "FOOTNOTES\n1. A note.\n2. Another note.\n";
}

void BM_CleanHebrewDatasetText(benchmark::State& state) {
    const std::string text = hebrew_text();
    for (auto _ : state) benchmark::DoNotOptimize(clean_dataset_text(text));
    // The size counts UTF-8 bytes, not characters: a Hebrew letter adds two to the reported
    // throughput.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_CleanHebrewDatasetText)->Unit(benchmark::kMicrosecond);

void BM_NormalizeEnglishDatasetText(benchmark::State& state) {
    const std::string text = english_text();
    for (auto _ : state) benchmark::DoNotOptimize(normalize_dataset_paragraphs(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_NormalizeEnglishDatasetText)->Unit(benchmark::kMicrosecond);

// A configuration folder with the day's override and dataset files, removed at the end.
class ContentFolder {
public:
    ContentFolder() {
        std::string pattern = (fs::temp_directory_path() / "merovan-bench-XXXXXX").string();
        // mkdtemp fills in the six X's inside `pattern` itself, so the string names the real
        // folder only once the call has succeeded.
        if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
        write("content/days/2026-02-13.toml", "daily_thought_he = \"מחשבה\"\nticker_text = \"Ticker\"\n");
        // A ''' string is literal in TOML: quotes and line breaks in the texts need no escaping.
        write("content/hayomyom/2026-02-13.toml",
              "hayom_yom_he = '''\n" + hebrew_text() + "'''\nhayom_yom_en = '''\n" + english_text() + "'''\n");
    }
    ~ContentFolder() {
        std::error_code error;
        // The error_code overload reports a failed removal instead of throwing, as an exception
        // leaving a destructor would end the program.
        fs::remove_all(path_, error);
    }
    const fs::path& path() const { return path_; }

private:
    void write(const std::string& relative, const std::string& bytes) {
        fs::create_directories((path_ / relative).parent_path());
        // The temporary stream is closed at the end of this statement, so the file is complete on
        // return.
        std::ofstream(path_ / relative, std::ios::binary) << bytes;
    }
    fs::path path_;
};

void BM_DayContentBuildNothingDue(benchmark::State& state) {
    const ContentFolder folder;
    ResourceSearchFolders folders;
    folders.config_dir = folder.path();
    DayContent content(AppConfig{}, folders);
    const Instant start = Instant(sys_days(today)) + hours(12);
    // This untimed call takes the first update out of the measurement. The loop then repeats one
    // instant, a second later, so time never advances towards another check.
    content.update(today, start, std::nullopt);
    for (auto _ : state) benchmark::DoNotOptimize(content.update(today, start + seconds(1), std::nullopt));
}
BENCHMARK(BM_DayContentBuildNothingDue);

void BM_DayContentBuildWithDueCheck(benchmark::State& state) {
    const ContentFolder folder;
    ResourceSearchFolders folders;
    folders.config_dir = folder.path();
    DayContent content(AppConfig{}, folders);
    Instant now = Instant(sys_days(today)) + hours(12);
    for (auto _ : state) {
        // Time moves before each call, so the first update is at 12:00:05. After 8,640 iterations
        // `now` reaches midnight, but the date is passed separately and the same two files stay in
        // use.
        now += seconds(5);
        benchmark::DoNotOptimize(content.update(today, now, std::nullopt));
    }
}
BENCHMARK(BM_DayContentBuildWithDueCheck)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace merovan
