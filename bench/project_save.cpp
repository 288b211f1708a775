// A project holding 19 461 settings this program does not know, whose names
// share a 250-byte start, spread over the example's groups within every
// bound (5.3 MB); and the same with a text and a comment on each (7.4 MB).
// Each run reads the file and saves it, keeping every one of them: libconfig
// compares a new name with each of its group's byte by byte, at two library
// calls a byte, which long shared starts make slow.
#include "input/ConfigFile.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

// Puts `count` settings at the start of each group of the regeneratively
// cooled example, up to 460 a group, each named by a 250-byte start and its
// number.
std::string unknownSettings(std::size_t count, bool commented)
{
    std::ifstream in(ZORVAN_SOURCE_DIR "/examples/lox-lh2-regen.cfg", std::ios::binary);
    std::istringstream lines(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
    const std::string start(250, 'p');
    std::string out, line;
    std::size_t n = 0;
    while (std::getline(lines, line)) {
        out += line + "\n";
        if (line.find_first_not_of(' ') == std::string::npos || line.substr(line.find_first_not_of(' ')) != "{")
            continue;
        const std::string indent(line.find('{') + 2, ' ');
        for (std::size_t k = 0; k < 460 && n < count; ++k, ++n) {
            char number[8];
            std::snprintf(number, sizeof number, "%05zu", n);
            out += indent + start + number;
            out += commented ? " = \"a text of the setting " + std::string(number) +
                                   " for the study of the engine\"; // comment " + number +
                                   " on the study of the regenerative jacket\n"
                             : " = " + std::to_string(n) + ";\n";
        }
    }
    return out;
}

std::string scratch(const char* what)
{
    return "/tmp/zorvan_bench_save_" + std::to_string(::getpid()) + "_" + what + ".cfg";
}

void readAndSave(benchmark::State& state, bool commented)
{
    const std::string text = unknownSettings(19461, commented);
    const std::string file = scratch("given"), saved = scratch("saved");
    std::ofstream(file, std::ios::binary) << text;
    for (auto _ : state) {
        thermo::input::ConfigFile project;
        project.read(file.c_str());
        project.write(saved.c_str(), true);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<long>(text.size()));
    std::remove(file.c_str());
    std::remove(saved.c_str());
}

void ReadAndSaveLongSharedNames(benchmark::State& state) { readAndSave(state, false); }
BENCHMARK(ReadAndSaveLongSharedNames)->Unit(benchmark::kMillisecond)->Iterations(1);

void ReadAndSaveLongSharedNamesWithTextsAndComments(benchmark::State& state) { readAndSave(state, true); }
BENCHMARK(ReadAndSaveLongSharedNamesWithTextsAndComments)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
