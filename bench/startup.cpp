// Whole-process starts of the console programs, beside /bin/true as the
// floor of this machine: the console's analysis of examples/lox-lh2.cfg and
// the script runner with one species lookup. Each run is a fresh process
// (spawned, waited for, output discarded) with HOME in a temporary
// directory whose database cache the first, untimed, run makes; the cold
// console starts without it each time.
//
//   build/bin/bench_startup --benchmark_repetitions=20
//
// The median over the repetitions is the figure to compare (the machine is
// shared; single runs scatter by several milliseconds). Each start's own
// processor time (user and system, from the kernel's account of the
// child) is the counter child_ms: on a loaded machine it scatters far less
// than the wall clock.
//
// Other builds' consoles run beside this one's, each with a home of its
// own, when ZORVAN_STARTUP_CONSOLES names them ("name=path" pairs, comma
// separated): Console/<name> and ColdConsole/<name> start that program on
// this build's project. With --benchmark_enable_random_interleaving=true
// the builds' repetitions alternate, so that they share the machine's load:
//
//   export ZORVAN_STARTUP_CONSOLES=base=/work/base/build/bin/zorvan-console
//   taskset -c 2 build/bin/bench_startup --benchmark_filter=Console
//       --benchmark_repetitions=20 --benchmark_enable_random_interleaving=true
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// A home directory of the benchmark's own, removed at exit.
const std::string& home()
{
    static const struct Home {
        std::string path;
        Home()
        {
            path = (fs::temp_directory_path() / ("zorvan-bench-startup-" + std::to_string(::getpid()))).string();
            fs::create_directories(path);
        }
        ~Home()
        {
            std::error_code ignored;
            fs::remove_all(path, ignored);
        }
    } h;
    return h.path;
}

// The home of the programs of one build (the empty name: this one's).
std::string homeOf(const std::string& build)
{
    if (build.empty()) return home();
    const std::string path = home() + "/" + build;
    fs::create_directories(path);
    return path;
}

double milliseconds(const timeval& t) { return 1e3 * static_cast<double>(t.tv_sec) + 1e-3 * static_cast<double>(t.tv_usec); }

// Runs the program to its end with the home given and tells the processor
// time it took (ms); throws when it cannot be started or fails.
double run(const std::vector<std::string>& argv, const std::string& home = ::home())
{
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        if (std::string(*e).rfind("HOME=", 0) != 0) env.emplace_back(*e);
    }
    env.push_back("HOME=" + home);
    std::vector<char*> args, envp;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int failed = ::posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (failed) throw std::runtime_error("cannot start " + argv[0]);
    int status = 0;
    struct rusage used{};
    ::wait4(pid, &status, 0, &used);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error(argv[0] + " failed");
    return milliseconds(used.ru_utime) + milliseconds(used.ru_stime);
}

// The processor time of the starts timed, per start.
void countChildTime(benchmark::State& state, double total)
{
    state.counters["child_ms"] = benchmark::Counter(total, benchmark::Counter::kAvgIterations);
}

void starts(benchmark::State& state, const std::vector<std::string>& argv, const std::string& home = ::home())
{
    try {
        run(argv, home); // makes the database cache
        double child = 0;
        for (auto _ : state) child += run(argv, home);
        countChildTime(state, child);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

void True(benchmark::State& state) { starts(state, {"/bin/true"}); }

void ConsoleOf(benchmark::State& state, const std::string& console, const std::string& build)
{
    starts(state, {console, "-i", ZORVAN_SOURCE_DIR "/examples/lox-lh2.cfg"}, homeOf(build));
}

void Console(benchmark::State& state) { ConsoleOf(state, ZORVAN_CONSOLE, ""); }

// The first start, or a start after a data file changed: the user data
// directory (and with it the database cache) removed before each run, so
// every run reads the data files and writes the cache anew.
void ColdConsoleOf(benchmark::State& state, const std::string& console, const std::string& build)
{
    const std::vector<std::string> argv = {console, "-i", ZORVAN_SOURCE_DIR "/examples/lox-lh2.cfg"};
    const std::string home = homeOf(build);
    const fs::path data = fs::path(home) / ".local" / "share" / "Zorvan";
    try {
        double child = 0;
        for (auto _ : state) {
            state.PauseTiming();
            std::error_code ignored;
            fs::remove_all(data, ignored);
            state.ResumeTiming();
            child += run(argv, home);
        }
        countChildTime(state, child);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

void ColdConsole(benchmark::State& state) { ColdConsoleOf(state, ZORVAN_CONSOLE, ""); }

// The consoles of ZORVAN_STARTUP_CONSOLES, registered before main runs.
const bool othersRegistered = [] {
    const char* list = std::getenv("ZORVAN_STARTUP_CONSOLES");
    std::string rest = list ? list : "";
    while (!rest.empty()) {
        const std::size_t comma = rest.find(',');
        const std::string pair = rest.substr(0, comma);
        rest = comma == std::string::npos ? "" : rest.substr(comma + 1);
        const std::size_t equals = pair.find('=');
        if (equals == std::string::npos || equals == 0) continue;
        const std::string name = pair.substr(0, equals), console = pair.substr(equals + 1);
        benchmark::RegisterBenchmark(("Console/" + name).c_str(), ConsoleOf, console, name)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark(("ColdConsole/" + name).c_str(), ColdConsoleOf, console, name)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    return true;
}();

void ScriptRunner(benchmark::State& state)
{
    const std::string script = home() + "/water.js";
    std::ofstream(script) << "print(zorvan.species('H2O').M.toFixed(3))\n";
    starts(state, {ZORVAN_SCRIPT, "-i", script});
}

} // namespace

BENCHMARK(True)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Console)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ColdConsole)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ScriptRunner)->Unit(benchmark::kMillisecond)->UseRealTime();
