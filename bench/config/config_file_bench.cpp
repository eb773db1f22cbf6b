// How long the UI thread is held by a configuration file at its size limit: the start-up load and the
// hot reload of a valid file of 64 MiB (one long text), the refusal of a larger one, and the error of
// a broken file of 64 MiB written on one line (bounded display, credential masked).

#include "config/config_file.hpp"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// A folder of its own under the system's temporary folder, removed at the end.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (fs::temp_directory_path() / "merovan-bench-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data()) != nullptr ? fs::path(pattern) : fs::temp_directory_path();
    }
    ~ScratchFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

void write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// A valid configuration of about `bytes` bytes: a ticker text of that length.
std::string configuration_of(std::size_t bytes) {
    return "window_title = \"Beis Midrash\"\nticker_text = \"" + std::string(bytes - 64, 'x') + "\"\n";
}

void BM_load_at_the_size_limit(benchmark::State& state) {
    ScratchFolder folder;
    const fs::path path = folder.path() / "config.toml";
    write(path, configuration_of(merovan::max_config_file_bytes));
    (void)merovan::load_config(path);  // leaves the last-known-good copy, as after a start
    for (auto _ : state) benchmark::DoNotOptimize(merovan::reload_config(path));
}

void BM_refuse_over_the_size_limit(benchmark::State& state) {
    ScratchFolder folder;
    const fs::path path = folder.path() / "config.toml";
    write(path, "");
    fs::resize_file(path, std::uintmax_t{2} << 30);
    for (auto _ : state) benchmark::DoNotOptimize(merovan::load_config(path));
}

void BM_error_of_a_broken_line_at_the_size_limit(benchmark::State& state) {
    const std::string text =
        "[remote_management]\nboard_token = \"" + std::string(merovan::max_config_file_bytes - 64, 't') + "\\q\"\n";
    for (auto _ : state) benchmark::DoNotOptimize(merovan::parse_config(text));
}

BENCHMARK(BM_load_at_the_size_limit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_refuse_over_the_size_limit)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_error_of_a_broken_line_at_the_size_limit)->Unit(benchmark::kMillisecond);

}  // namespace
