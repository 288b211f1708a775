// Importing propellant ingredients from a PROPEP species file.
#include "DataFiles.h"
#include "LogCapture.h"
#include "TempDir.h"
#include "ThermoTesting.h"
#include "runtime/Exception.h"
#include "thermo/Constants.h"
#include "thermo/Database.h"
#include "thermo/Mixture.h"
#include "thermo/Species.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace testing_support;
using thermo::Database;
using thermo::Species;

// Converts pounds per cubic inch to kg/m^3: aluminum's 0.0975 becomes about 2698.8.
constexpr double LB_PER_IN3 = 27679.904710203125;

TEST(PROPEP, IngredientsBecomeReactantsKnownAt298K)
{
    // The capture must exist before the import, because the refused records are reported while the
    // file is read.
    LogCapture log;
    std::unique_ptr<Database> db(Database::preloadPROPEPDatabase(INGREDIENTS));
    // The two refused records are not counted, and they do not stop the reading of the others.
    ASSERT_EQ(db->size(), 5u);

    struct Case {
        const char* name;
        std::size_t elements;
        double M;        // g/mol
        double dHf;      // J/mol
        double density;  // kg/m^3
        int phase;
        bool liquid;
    };
    // The masses are summed from atomic masses and compared to 1e-9, so these must be the same
    // values the library's element table holds.
    const double mAP = 35.453 + 4 * 1.00794 + 14.0067 + 4 * 15.9994;
    const double mHTPB = 10 * 12.0107 + 15 * 1.00794 + 15.9994;
    const double mN2H4 = 2 * 14.0067 + 4 * 1.00794;
    // Heats are in calories per gram: -601 times 4.1868 J/cal times 117.489 g/mol gives about
    // -295634 J/mol. Densities go through float because the expected value must match the stored
    // one exactly. Solids and liquids share phase 1, and only the liquid flag tells them apart.
    const Case cases[] = {
        {"ALUMINUM (PURE CRYSTALINE) PROPEP", 1, 26.9815386, 0, static_cast<float>(0.0975 * LB_PER_IN3), 1, false},
        {"AMMONIUM PERCHLORATE (AP) PROPEP", 4, mAP, -601 * 4.1868 * mAP, static_cast<float>(0.0704 * LB_PER_IN3), 1,
         false},
        // The name goes on in the "+" line below the record.
        {"HTPB RESIN WITH ISOPHORONE DIISOCYANATE PROPEP", 3, mHTPB, -30 * 4.1868 * mHTPB,
         static_cast<float>(0.033 * LB_PER_IN3), 1, false},
        {"OXYGEN (GAS) PROPEP", 1, 2 * 15.9994, 0, 0, 0, false},
        // The last record of the file.
        {"HYDRAZINE (LIQUID) PROPEP", 2, mN2H4, 377 * 4.1868 * mN2H4, static_cast<float>(0.0363 * LB_PER_IN3), 1,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Species* s = db->find(c.name);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->size(), c.elements);
        EXPECT_NEAR(s->getM(), c.M, 1e-9);
        EXPECT_NEAR(s->getDHf298_15(), c.dHf, 1e-6);
        EXPECT_EQ(s->getCondensed(), c.phase);
        EXPECT_EQ(s->isLiquid(), c.liquid);
        EXPECT_TRUE(s->isReactantOnly());
        // The checks below read the record temperature, which has a meaning only for a species
        // known at a single one.
        ASSERT_TRUE(s->isSingleTemperature());
        EXPECT_EQ(s->getT0(), 298.15);
        EXPECT_EQ(s->H0(298.15), s->getDHf298_15());
        EXPECT_EQ(s->getInterpolatedRho(298.15, 101325, false), c.density);
        // Away from the record temperature the density goes through interpolation, so a rounding
        // difference is allowed here but not at 298.15 K.
        EXPECT_NEAR(s->getInterpolatedRho(300, 101325, false), c.density, 1e-9);
        // A heat capacity of zero keeps the enthalpy constant near the record temperature; the
        // mixture test below depends on it.
        EXPECT_EQ(s->getInterpolatedCp(300, 101325, false), 0.0);
        EXPECT_GT(s->getType(), 0);
    }
    // Ammonium perchlorate as the handbooks give it.
    const Species* ap = db->find("AMMONIUM PERCHLORATE (AP) PROPEP");
    EXPECT_NEAR(ap->getDHf298_15() / 1000, -295.6, 0.1);
    EXPECT_NEAR(ap->getInterpolatedRho(298.15, 101325, false), 1949, 1);

    // An unknown element and a sixth element are left out with their reasons.
    EXPECT_NE(log.errors().find("Database: could not load PROPEP species   77UNOBTAINIUM"), std::string::npos);
    EXPECT_NE(log.errors().find("invalid formula.\n"), std::string::npos);
    EXPECT_NE(log.errors().find("Database: could not load PROPEP species   78SIX ELEMENT SALT"), std::string::npos);
    EXPECT_NE(log.errors().find("do not support compounds with more that 5 different elements.\n"),
              std::string::npos);
    // Exactly two refusals, so none of the five good records was reported as well.
    EXPECT_EQ(LogCapture::count(log.errors(), "could not load PROPEP species"), 2u);

    // An unreadable file is an exception for the caller, unlike a bad record, which is only
    // logged.
    EXPECT_EQ(code<runtime::Exception>([] { Database::preloadPROPEPDatabase("/no/such/file.daf"); }), 0u);
    EXPECT_NE(log.errors().find("Database: could not load PROPEP database /no/such/file.daf\n"), std::string::npos);
}

TEST(PROPEP, ImportedIngredientsServeMixtures)
{
    // This fills the shared database that getInstance returns and in which mixtures look up their
    // species by name.
    Database::loadDatabase(STANDARD_THERMO, true);
    std::unique_ptr<Database> imported(Database::preloadPROPEPDatabase(INGREDIENTS));
    Database& db = *Database::getInstance();
    for (const char* name : {"AMMONIUM PERCHLORATE (AP) PROPEP", "ALUMINUM (PURE CRYSTALINE) PROPEP"}) {
        // With false the species is taken out but not destroyed, so it can pass to the shared
        // database.
        db.addNewSpecies(imported->remove(name, false));
    }
    // The import can go now, since the two species moved out no longer belong to it.
    Database::remove(imported.release());

    thermo::Mixture m;
    m.addSpecies("AMMONIUM PERCHLORATE (AP) PROPEP", 0.8);
    m.addSpecies("ALUMINUM (PURE CRYSTALINE) PROPEP", 0.2);
    const double rhoAP = static_cast<float>(0.0704 * LB_PER_IN3), rhoAl = static_cast<float>(0.0975 * LB_PER_IN3);
    // Volumes add, not densities: 0.8/1948.7 + 0.2/2698.8 gives about 2063 kg/m^3.
    EXPECT_NEAR(m.getRho(), 1 / (0.8 / rhoAP + 0.2 / rhoAl), 1e-9);
    const Species* ap = db.find("AMMONIUM PERCHLORATE (AP) PROPEP");
    // The enthalpy is per mole of mixture, hence the mole fraction. Aluminum contributes nothing,
    // as its heat of formation is 0.
    EXPECT_NEAR(m.H(), m.getMolarFraction(0) * ap->getDHf298_15(), 1e-6);
    // Within the (zero) heat capacity table the enthalpy stays that of the
    // record, for the gas as for the solids.
    m.setT(305);
    EXPECT_NEAR(m.H(), m.getMolarFraction(0) * ap->getDHf298_15(), 1e-6);
    // The first import is gone by now, so the oxygen needs a second one.
    std::unique_ptr<Database> again(Database::preloadPROPEPDatabase(INGREDIENTS));
    db.addNewSpecies(again->remove("OXYGEN (GAS) PROPEP", false));
    thermo::Mixture gas;
    gas.addSpecies("OXYGEN (GAS) PROPEP", 305, 1.0);
    EXPECT_EQ(gas.H(), 0.0);
}

} // namespace
