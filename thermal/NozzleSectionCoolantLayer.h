#pragma once

#include <memory>

namespace thermo {
class Mixture;
class Species;
} // namespace thermo

namespace design {
namespace thermal {

// One gas layer next to the wall at a station: its composition (mass
// fractions), its flow as a fraction of the chamber mass flow, the axial
// distance it has travelled since it was formed (-1: the initial wall layer,
// without origin) and the coefficient of its last turbulent mixing.
struct NozzleSectionCoolantLayer {
    explicit NozzleSectionCoolantLayer(double c = 0.001);
    NozzleSectionCoolantLayer(thermo::Mixture& m, double c);
    NozzleSectionCoolantLayer(const NozzleSectionCoolantLayer&) = delete;
    NozzleSectionCoolantLayer& operator=(const NozzleSectionCoolantLayer&) = delete;
    virtual ~NozzleSectionCoolantLayer();

    void addSpecies(const thermo::Species* s, double fraction);
    void addSpecies(const thermo::Species* s, double T, double fraction);
    void checkFractions(bool normalize);
    // A copy of other's mixture, flows, distance and coefficient.
    void copy(NozzleSectionCoolantLayer* other);
    // The same, taking other's mixture over instead of copying it (other is
    // left without one).
    void take(NozzleSectionCoolantLayer& other);
    void clean();
    bool isEmpty() const;

    // Mixes the adjacent layers in1 (core side) and in2 (wall side), which
    // have travelled ds further, into out1 and out2 over the layer thickness
    // delta with the mixing coefficient c (0: in2's); returns the exchanged
    // fraction (0, nothing changed, when either input is empty). The flows
    // are conserved. step is the distance the wall-side layer has run since
    // it was last mixed (negative: since it formed): the exchange is the
    // part of the mixing law that falls on that stretch.
    static double mixWithSublayer(NozzleSectionCoolantLayer* out1, NozzleSectionCoolantLayer* out2,
                                  NozzleSectionCoolantLayer* in1, NozzleSectionCoolantLayer* in2, double ds,
                                  double delta, double c, double step = -1);

    std::unique_ptr<thermo::Mixture> mixture;
    double flow = 0;
    double carriedFlow = 0;
    double distance = -1;
    double mixingCoefficient;
};

} // namespace thermal
} // namespace design
