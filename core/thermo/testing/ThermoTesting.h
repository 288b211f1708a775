#pragma once

#include "thermo/Database.h"
#include "thermo/Exception.h"

#include <cstdio>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace testing_support {

// The code of the exception of kind E that f throws; 999 when it throws none.
template <class E = thermo::Exception>
unsigned code(const std::function<void()>& f)
{
    try {
        f();
    } catch (const E& e) {
        return e.getType();
    }
    return 999;
}

// A separate database holding the records of a text.
inline std::unique_ptr<thermo::Database> load(const std::string& text)
{
    auto db = std::make_unique<thermo::Database>();
    std::istringstream in(text);
    db->loadNASA9(in, 0);
    return db;
}

// Records in NASA's 9-coefficient layout, built column by column.
struct Interval {
    double T1, T2;
    double a[7];
    double b[2];
};

inline std::string format(const char* f, double v)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, f, v);
    return buffer;
}

// first: name and description; formula: columns 11-50 (five entries of 8).
inline std::string record(const std::string& first, const std::string& formula, int phase, double M, double Hf,
                          const std::vector<Interval>& intervals, double dH0 = 0)
{
    char header[160];
    std::snprintf(header, sizeof header, "%2d g 1/00 %-40.40s%2d%13.7f%15.3f", static_cast<int>(intervals.size()),
                  formula.c_str(), phase, M, Hf);
    std::string text = first + "\n" + header + "\n";
    for (const Interval& i : intervals) {
        text += format("%11.3f", i.T1) + format("%11.3f", i.T2) +
                "7 -2.0 -1.0  0.0  1.0  2.0  3.0  4.0  0.0  " + format("%15.3f", dH0) + "\n";
        for (int k = 0; k < 5; ++k) text += format("%16.9E", i.a[k]);
        text += "\n" + format("%16.9E", i.a[5]) + format("%16.9E", i.a[6]) + std::string(16, ' ') +
                format("%16.9E", i.b[0]) + format("%16.9E", i.b[1]) + "\n";
    }
    return text;
}

// A reactant known at the single temperature T.
inline std::string singleTemperatureRecord(const std::string& first, const std::string& formula, int phase, double M,
                                           double Hf, double T)
{
    char header[160];
    std::snprintf(header, sizeof header, " 0 g 1/00 %-40.40s%2d%13.7f%15.3f", formula.c_str(), phase, M, Hf);
    return first + "\n" + header + "\n" + format("%11.3f", T) +
           "      0.0000  0.0  0.0  0.0  0.0  0.0  0.0  0.0  0.0            0.000\n";
}

} // namespace testing_support
