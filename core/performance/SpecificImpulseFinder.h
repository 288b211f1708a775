#pragma once

#include <memory>

namespace thermo {
namespace input {
class ConfigFile;
}
} // namespace thermo

namespace performance {

class TheoreticalPerformance;

// One trial point of the optimum mixture-ratio search: a private copy of the
// project, solved at a given oxidizer excess coefficient without transport
// properties and without flow separation, measured by its delivered vacuum
// specific impulse. Finders share nothing, so several of them are solved at
// the same time, one thread each.
//
//   SpecificImpulseFinder f(new thermo::input::ConfigFile(project));
//   f.run(0.8);
//   double ivac = f.getIs_v();          // 0 when the point failed
class SpecificImpulseFinder {
public:
    // Takes ownership of the project and switches its flow separation off.
    explicit SpecificImpulseFinder(thermo::input::ConfigFile* project);
    SpecificImpulseFinder(const SpecificImpulseFinder&) = delete;
    SpecificImpulseFinder& operator=(const SpecificImpulseFinder&) = delete;
    virtual ~SpecificImpulseFinder();

    // Releases the performance object and the project.
    void clear();
    // The mixture ratio of the next solve, as oxidizer excess coefficient;
    // reactants given as a species list cannot take one (logged).
    void setAlpha(double alpha);
    // Solves the project; a failure marks the point invalid.
    virtual void run();
    void run(double alpha);

    // Vacuum specific impulse (m/s) times the overall efficiency (1 when it
    // cannot be estimated); 0 for a failed point.
    double getIs_v() const;
    bool isValid() const { return !failed; }
    bool isInvalid() const { return failed; }
    double getRelativeTolerance() const;
    void setRelativeTolerance(double r);

private:
    bool failed = false;
    std::unique_ptr<thermo::input::ConfigFile> project;
    std::unique_ptr<TheoreticalPerformance> performance;
};

} // namespace performance
