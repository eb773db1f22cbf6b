// Reading speed of the TOML document reader: a configuration-sized file and a large generated one.

#include "toml/toml_document.hpp"

#include <benchmark/benchmark.h>

#include <string>

namespace {

/// About the shape of a full configuration file: sections of scalar keys, arrays, arrays of tables.
std::string configuration_like(int sections) {
    std::string text = "config_revision = 2\nwindow_title = \"Merovan\"\nfullscreen = true\n";
    for (int s = 0; s < sections; ++s) {
        const std::string name = "section_" + std::to_string(s);
        text += "\n[" + name + "]\n";
        for (int k = 0; k < 12; ++k) {
            text += "key_" + std::to_string(k) + " = \"value with some text " + std::to_string(k) + "\"\n";
        }
        text += "numbers = [1, 2, 3, 4.5, 6e7]\nwhen = 1979-05-27T07:32:00Z\n";
        for (int item = 0; item < 3; ++item) {
            text += "[[" + name + ".items]]\nname = 'item'\ntime = \"07:30\"\nenabled = false\n";
        }
    }
    return text;
}

void read_document(benchmark::State& state, const std::string& text) {
    for (auto _ : state) {
        auto document = merovan::toml::parse_document(text);
        benchmark::DoNotOptimize(document);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}

void BM_read_configuration_sized(benchmark::State& state) { read_document(state, configuration_like(14)); }
void BM_read_large_document(benchmark::State& state) { read_document(state, configuration_like(2000)); }

BENCHMARK(BM_read_configuration_sized);
BENCHMARK(BM_read_large_document)->Unit(benchmark::kMillisecond);

}  // namespace
