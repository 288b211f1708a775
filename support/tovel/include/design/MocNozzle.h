#pragma once

#include "design/Nozzle.h"

namespace design {

// The truncated ideal contour (TIC) nozzle, designed by the method of
// characteristics for the chamber's gas: the contour of maximum thrust at a
// fixed exit area ratio or at a fixed length, or the one of a fixed area
// ratio and length. Arguments: Ae/At area ratio, Le/Dt nozzle length in
// throat diameters, R1/Rt and Rn/Rt the throat radii of curvature upstream
// and downstream relative to the throat radius, Tw/T0 the wall to stagnation
// temperature ratio (friction loss).
class MocNozzle : public Nozzle {
public:
    explicit MocNozzle(std::shared_ptr<const Chamber> chamber);
    ~MocNozzle() override;

    Type getType() const override { return MOC; }
    double getR(double x, bool relative) const override;
    double getL() const override;
    double getTheta(double x, bool relative, bool degrees) const override;
    double getThetaE(bool degrees) const override;
    int getContour(bool fromInjector, int points, double* x, double* y, double step, bool metric) const override;
    double getDivergenceLoss() const override;

    void calcGeometryAtFixedArea(double areaRatio, double R1toRt, double RnToRt, double TwToT0);
    void calcGeometryAtFixedLength(double LeToDt, double R1toRt, double RnToRt, double TwToT0);
    void calcGeometryAtFixedAreaAndLength(double areaRatio, double LeToDt, double R1toRt, double RnToRt);

    using Nozzle::getFr;
    // Exit area ratio.
    double getFr() const;
    // Fraction of the ideal thrust lost to wall friction at Tw/T0.
    double getFrictionLoss(double TwToT0) const;
    // Largest wall angle (at the end of the throat arc).
    double getThetaMax(bool degrees) const;
    // Exit wall angle, degrees.
    double getTe() const;
    // Nozzle length, throat to exit, m.
    double getLe() const;
    // Length relative to the 15-degree conical nozzle of the same area ratio
    // with the throat radius Rn/Rt (a fraction).
    double getLc(double RnToRt) const;
    // Vacuum thrust coefficient including the divergence and friction
    // losses at Tw/T0.
    double getThrustCoefficient(double TwToT0) const;
};

} // namespace design
