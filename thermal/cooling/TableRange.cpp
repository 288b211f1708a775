#include "thermal/cooling/TableRange.h"

#include "thermo/Species.h"
#include "util/LineEnd.h"
#include "util/Log.h"

#include <algorithm>
#include <cstdio>

namespace design {
namespace thermal {
namespace coolant {

namespace {

thread_local TableRangeRecord* current = nullptr;

} // namespace

void TableRangeRecord::note(const thermo::Species& s, double T, double p, double Tmin, double Tmax, double pmin,
                            double pmax)
{
    std::lock_guard<std::mutex> hold(lock);
    for (std::size_t i = 0; i < species.size(); ++i) {
        if (species[i] != &s) continue;
        OutOfTable& e = list[i];
        e.askedTmin = std::min(e.askedTmin, T);
        e.askedTmax = std::max(e.askedTmax, T);
        e.askedPmin = std::min(e.askedPmin, p);
        e.askedPmax = std::max(e.askedPmax, p);
        return;
    }
    species.push_back(&s);
    list.push_back({s.getName(), T, T, p, p, Tmin, Tmax, pmin, pmax});
}

void TableRangeRecord::noteWall(WallClamp::Kind kind, const std::string& segment, double T, double heldMin,
                                double heldMax)
{
    std::lock_guard<std::mutex> hold(lock);
    for (WallClamp& e : walls) {
        if (e.kind != kind || e.segment != segment) continue;
        e.askedMin = std::min(e.askedMin, T);
        e.askedMax = std::max(e.askedMax, T);
        ++e.stations;
        return;
    }
    walls.push_back({kind, segment, T, T, heldMin, heldMax, 1});
}

std::vector<WallClamp> TableRangeRecord::wallEntries() const
{
    std::lock_guard<std::mutex> hold(lock);
    return walls;
}

std::vector<OutOfTable> TableRangeRecord::entries() const
{
    std::lock_guard<std::mutex> hold(lock);
    return list;
}

void TableRangeRecord::clear()
{
    std::lock_guard<std::mutex> hold(lock);
    species.clear();
    list.clear();
    walls.clear();
}

void TableRangeRecord::log() const
{
    for (const OutOfTable& e : entries())
        util::Log::warnf("THERMO", "Coolant properties taken outside their tables (the nearest table values used): %s.%s",
                         describe(e).c_str(), util::EOL);
    for (const WallClamp& e : wallEntries())
        util::Log::warnf("THERMO", "Wall values pulled into range: %s.%s", describe(e).c_str(), util::EOL);
}

TableRangeScope::TableRangeScope(TableRangeRecord* record) : previous(current) { current = record; }

TableRangeScope::~TableRangeScope() { current = previous; }

TableRangeRecord* currentTableRangeRecord() { return current; }

std::string describe(const OutOfTable& e)
{
    char text[320];
    std::snprintf(text, sizeof text,
                  "%s: T %.2f to %.2f K, p %.3f to %.3f MPa asked; its tables hold T %.2f to %.2f K, p %.3f to "
                  "%.3f MPa",
                  e.species.c_str(), e.askedTmin, e.askedTmax, e.askedPmin / 1e6, e.askedPmax / 1e6, e.heldTmin,
                  e.heldTmax, e.heldPmin / 1e6, e.heldPmax / 1e6);
    return text;
}

std::string describe(const WallClamp& e)
{
    char text[320];
    if (e.kind == WallClamp::CONDUCTIVITY)
        std::snprintf(text, sizeof text,
                      "wall of segment %s: conductivity asked at %.2f to %.2f K (%ld times); its table holds %.2f to "
                      "%.2f K, the nearest values used",
                      e.segment.c_str(), e.askedMin, e.askedMax, e.stations, e.heldMin, e.heldMax);
    else
        std::snprintf(text, sizeof text,
                      "wall of segment %s: coolant-side wall temperature below the coolant's at %ld stations (%.2f to "
                      "%.2f K); taken as the coolant's + 10 K",
                      e.segment.c_str(), e.stations, e.askedMin, e.askedMax);
    return text;
}

} // namespace coolant
} // namespace thermal
} // namespace design
