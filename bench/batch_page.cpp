// The nested analysis page's whole road against its engine: a 20 x 20 and a
// 50 x 40 O/F x chamber-pressure grid of examples/lox-rp1.cfg run through the
// page as a user runs it (Start on the shown page, the runners, the rows
// reaching the table model, the view painting them, offscreen) and through
// the engine alone (bench/batch.cpp's road), both at 8 runners, alternately,
// in the same process. A timer on the GUI thread ticks every 5 ms during the
// page runs; the longest wait between its ticks says how long the GUI thread
// was kept from its events (on a machine busier than its cores, that is
// mostly the scheduler's doing: the GUI thread's own processor time is shown
// beside it). Prints the median of each and ends with one line per grid:
//   page <ms> ms engine <ms> ms for <cases> cases at <runners> runners
// Options: --repetitions N (default 7), --runners N (default 8).
#include "NestedGrid.h"

#include "BatchDriver.h"
#include "GuiTest.h"
#include "LibInterface.h"
#include "ResultsModel.h"
#include "ThermoBatch.h"

#include "input/ConfigFile.h"
#include "thermo/DatabaseEntryPoints.h"

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace {

const char* const project = ZORVAN_SOURCE_DIR "/examples/lox-rp1.cfg";

struct Grid {
    batch::Axis ratio;
    batch::Axis pressure; // MPa
    std::size_t cases;
};

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void setRow(ThermoBatch& page, int type, const batch::Axis& axis)
{
    BatchParam* row = page.row(type);
    row->checkBox()->setChecked(true);
    row->startField()->setText(QString::number(axis.start));
    row->stopField()->setText(QString::number(axis.stop));
    row->stepField()->setText(QString::number(axis.step));
    row->unitBox()->setCurrentIndex(0); // O/F, MPa
}

struct PageRun {
    double ms = 0;
    double longestGapMs = 0;
    double guiCpuMs = 0; // processor time of the GUI thread from Start to the end
    bool complete = false;
};

double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Start pressed on the shown page, until the page reports the run finished
// and the event loop has nothing left to do (the last rows painted).
PageRun runPage(ThermoBatch& page, std::size_t cases)
{
    PageRun result;
    QEventLoop loop;
    QElapsedTimer clock;
    qint64 lastTick = 0;
    qint64 longest = 0;
    double cpuAtStart = 0;
    QTimer probe;
    probe.setInterval(5);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        longest = std::max(longest, now - lastTick);
        lastTick = now;
    });
    QMetaObject::Connection done = QObject::connect(&page, &ThermoBatch::runFinished, [&] {
        result.ms = clock.nsecsElapsed() / 1e6;
        result.guiCpuMs = threadCpuMs() - cpuAtStart;
        longest = std::max(longest, clock.nsecsElapsed() - lastTick);
        loop.quit();
    });
    QTimer::singleShot(0, &page, [&] {
        probe.start();
        clock.start();
        lastTick = 0;
        guitest::recorder().answerButton(QMessageBox::Yes); // "... consists of N iterations"
        cpuAtStart = threadCpuMs();
        page.start();
    });
    loop.exec();
    probe.stop();
    QObject::disconnect(done);
    QCoreApplication::processEvents();
    result.longestGapMs = longest / 1e6;
    const ResultsModel& model = *page.results();
    result.complete = model.rowCount() == static_cast<int>(cases) && !page.batchDriver().isRunning();
    for (int r = 0; result.complete && r < model.rowCount(); ++r)
        result.complete = model.data(model.index(r, 11)).toDouble() > 200; // Is vac, s
    return result;
}

double runEngine(const std::vector<ThermoBatchVariables>& cases, thermo::input::ConfigFile& copy, unsigned runners,
                 bool& ok)
{
    QElapsedTimer clock;
    clock.start();
    ok = bench::runEngine(cases, copy, runners) && ok;
    return clock.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    int repetitions = 7;
    unsigned runners = 8;
    for (int i = 1; i + 1 < argc; ++i) {
        if (!std::strcmp(argv[i], "--repetitions")) repetitions = std::max(1, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--runners")) runners = static_cast<unsigned>(std::max(1, std::atoi(argv[++i])));
    }
    guitest::prepareEnvironment();
    MyApplication application(argc, argv);
    guitest::prepareApplication(application);
    loadThermodynamicsDatabase(ZORVAN_RESOURCES_DIR "/thermo.inp", true);
    loadPropertiesDatabase(ZORVAN_RESOURCES_DIR "/properties.inp");
    libInterface->loadProject(project);
    thermo::input::ConfigFile engineProject(project);
    engineProject.read();

    ThermoBatch page(nullptr);
    page.setProcessorCount(runners + 1); // one processor is left to the GUI thread
    page.resize(1400, 900);
    page.configChanged();
    page.show();
    QCoreApplication::processEvents();

    const Grid grids[] = {{{2.0, 3.9, 0.1}, {3, 12.5, 0.5}, 400}, {{2.0, 3.96, 0.04}, {3, 12.75, 0.25}, 2000}};
    std::vector<std::string> lines;
    bool ok = true;
    for (const Grid& grid : grids) {
        const std::vector<ThermoBatchVariables> cases = bench::loxRp1Grid(engineProject, grid.ratio, grid.pressure);
        if (cases.size() != grid.cases) {
            std::fprintf(stderr, "the grid has %zu cases, not %zu\n", cases.size(), grid.cases);
            return 1;
        }
        setRow(page, 0, grid.ratio);
        setRow(page, 1, grid.pressure);
        // One of each first, untimed: caches, pages of memory, the view's fonts.
        runPage(page, grid.cases);
        runEngine(cases, engineProject, runners, ok);
        std::vector<double> pageMs, engineMs, gaps, guiCpu;
        for (int r = 0; r < repetitions; ++r) {
            const PageRun run = runPage(page, grid.cases);
            ok = ok && run.complete;
            pageMs.push_back(run.ms);
            gaps.push_back(run.longestGapMs);
            guiCpu.push_back(run.guiCpuMs);
            engineMs.push_back(runEngine(cases, engineProject, runners, ok));
        }
        std::printf("%zu cases: page median %.1f ms (min %.1f, max %.1f), engine median %.1f ms (min %.1f, max "
                    "%.1f), longest GUI-thread gap %.1f ms (median of runs %.1f ms), GUI-thread processor time "
                    "median %.1f ms\n",
                    grid.cases, median(pageMs), *std::min_element(pageMs.begin(), pageMs.end()),
                    *std::max_element(pageMs.begin(), pageMs.end()), median(engineMs),
                    *std::min_element(engineMs.begin(), engineMs.end()),
                    *std::max_element(engineMs.begin(), engineMs.end()),
                    *std::max_element(gaps.begin(), gaps.end()), median(gaps), median(guiCpu));
        char line[200];
        std::snprintf(line, sizeof line, "page %.1f ms engine %.1f ms for %zu cases at %u runners", median(pageMs),
                      median(engineMs), grid.cases, runners);
        lines.push_back(line);
    }
    if (!ok) {
        std::fprintf(stderr, "a run did not fill its table, or a case failed\n");
        return 1;
    }
    for (const std::string& line : lines) std::printf("%s\n", line.c_str());
    return 0;
}
