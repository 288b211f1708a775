#include "LogCapture.h"
#include "ThermoTesting.h"
#include "thermo/Database.h"
#include "thermo/Exception.h"
#include "thermo/properties/TransportProperties.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <sstream>

namespace {

using testing_support::code;
using testing_support::LogCapture;
using thermo::Database;
using thermo::Species;
using thermo::properties::TransportProperties;
using thermo::properties::TransportPropertiesCoefficients;

// A coefficient line: ln(value) = A ln T + B/T + C/T^2 + D.
std::string set(char kind, double T1, double T2, double A, double B, double C, double D)
{
    char line[128];
    std::snprintf(line, sizeof line, " %c%9.1f%9.1f%15.8E%15.8E%15.8E%15.8E", kind, T1, T2, A, B, C, D);
    return std::string(line) + "\n";
}

std::string header(const std::string& name, const std::string& partner, int v, int c)
{
    char line[128];
    std::snprintf(line, sizeof line, "%-15s %-15s   V%dC%d  SOURCE", name.c_str(), partner.c_str(), v, c);
    return std::string(line) + "\n";
}

std::unique_ptr<Database> withTransport(const std::string& transport)
{
    const testing_support::Interval warm{200, 6000, {0, 0, 3.5, 0, 0, 0, 0}, {0, 0}};
    auto db = testing_support::load(testing_support::record("A                 a", "H   2.00", 0, 2, 0, {warm}) +
                                    testing_support::record("B                 b", "H   1.00", 0, 1, 0, {warm}));
    std::istringstream in(transport);
    db->loadTransportProperties(in, 1);
    return db;
}

TEST(TransportProperties, CoefficientSetsAndTheirIntervals)
{
    TransportPropertiesCoefficients c(set('V', 200, 1000, 0.6, -70, 2000, 2.0));
    const double T = 500;
    EXPECT_NEAR(c.getValue(T), std::exp(0.6 * std::log(T) - 70 / T + 2000 / (T * T) + 2.0), 1e-12);
    EXPECT_EQ(code([&] { c.getLogValue(1000.5); }), 1u);
    EXPECT_THROW(TransportPropertiesCoefficients(set('V', 0, 1000, 1, 0, 0, 0)), runtime::Exception);
    EXPECT_THROW(TransportPropertiesCoefficients(" V  200.0   1000.0   x"), runtime::Exception);

    TransportProperties t;
    EXPECT_EQ(t.getV(500), 0.0);
    t.addV(new TransportPropertiesCoefficients(set('V', 200, 1000, 0, 0, 0, 1)));
    t.addV(new TransportPropertiesCoefficients(set('V', 1000, 5000, 0, 0, 0, 2)));
    EXPECT_DOUBLE_EQ(t.getV(1000), std::exp(1.0));
    EXPECT_DOUBLE_EQ(t.getV(1001), std::exp(2.0));
    EXPECT_EQ(code([&] { t.getV(5001); }), 1u);
    TransportProperties copy(t);
    EXPECT_EQ(copy.sizeV(), 2u);
}

TEST(TransportProperties, RecordsAttachToSpeciesAndPairs)
{
    LogCapture log;
    auto db = withTransport("transport property coefficients\n"
                            "! a comment\n" +
                            header("A", "", 2, 2) + set('V', 200, 1000, 0, 0, 0, 1) +
                            set('V', 1000, 5000, 0, 0, 0, 2) + set('C', 200, 1000, 0, 0, 0, 3) +
                            set('C', 1000, 5000, 0, 0, 0, 4) + header("A", "B", 1, 0) +
                            set('V', 200, 5000, 0, 0, 0, 5) +
                            // Unknown species: exactly its four lines are passed over.
                            header("UNKNOWN", "", 2, 2) + "! not counted\n\n" + set('V', 200, 1000, 0, 0, 0, 9) +
                            set('V', 1000, 5000, 0, 0, 0, 9) + set('C', 200, 1000, 0, 0, 0, 9) +
                            set('C', 1000, 5000, 0, 0, 0, 9) + header("B", "", 1, 0) +
                            set('V', 200, 5000, 0, 0, 0, 6) + header("B", "", 1, 1) +
                            set('V', 200, 5000, 0, 0, 0, 7) + set('C', 200, 5000, 0, 0, 0, 8) + "end\n" +
                            header("A", "", 1, 0) + set('V', 200, 5000, 0, 0, 0, 99));
    const Species* a = db->find("A");
    const Species* b = db->find("B");
    ASSERT_TRUE(a->isTransportPropertiesAvailable());
    EXPECT_EQ(a->getTransportProperties()->sizeV(), 2u);
    EXPECT_EQ(a->getTransportProperties()->sizeC(), 2u);
    // Micropoise to Pa s; microwatts per cm and K to W/(m K).
    EXPECT_DOUBLE_EQ(a->getViscosity(1000), std::exp(1.0) * 1e-7);
    EXPECT_DOUBLE_EQ(a->getConductivity(1500), std::exp(4.0) * 1e-4);
    EXPECT_TRUE(a->isTransportIPropertiesAvailable());
    EXPECT_DOUBLE_EQ(a->getViscosity(b, 300), std::exp(5.0) * 1e-7);
    EXPECT_EQ(code([&] { a->getConductivity(b, 300); }), 0u); // the pair has no conductivity sets
    EXPECT_EQ(code([&] { b->getViscosity(a, 300); }), 0u);
    EXPECT_EQ(code([&] { a->getViscosity(6000); }), 1u);
    // A later record of a species replaces the earlier one.
    EXPECT_DOUBLE_EQ(b->getViscosity(300), std::exp(7.0) * 1e-7);
    EXPECT_DOUBLE_EQ(b->getConductivity(300), std::exp(8.0) * 1e-4);
    EXPECT_FALSE(b->isTransportIPropertiesAvailable());
    EXPECT_EQ(LogCapture::count(log.warnings(), "Could not find species UNKNOWN defined in properties file"), 1u);
}

TEST(TransportProperties, SpeciesWithoutDataHaveNoValues)
{
    auto db = withTransport(header("A", "", 1, 0) + set('V', 200, 5000, 0, 0, 0, 1));
    const Species* a = db->find("A");
    const Species* b = db->find("B");
    EXPECT_EQ(code([&] { a->getConductivity(300); }), 0u); // viscosity only
    EXPECT_EQ(code([&] { b->getViscosity(300); }), 0u);
    EXPECT_EQ(code([&] { b->getViscosity(a, 300); }), 0u);
}

} // namespace
