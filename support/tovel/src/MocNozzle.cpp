/*
 * Answers the contour calculations and queries defined here with one and the same exception, of
 * type NOT_BUILT. They all go through notBuilt, so type and message are set in a single place. No
 * geometry is computed or stored, and the arguments are ignored.
 */
#include "design/MocNozzle.h"

#include "design/Exception.h"

namespace design {

namespace {

// The noreturn attribute lets the functions below that promise a double or an int end without a
// return statement.
[[noreturn]] void notBuilt()
{
    throw Exception(Exception::NOT_BUILT, "The method-of-characteristics nozzle is not built yet");
}

} // namespace

// Construction does not go through notBuilt, so a caller meets the exception only at the first
// calculation or query.
MocNozzle::MocNozzle(std::shared_ptr<const Chamber> chamber) : Nozzle(std::move(chamber)) {}

MocNozzle::~MocNozzle() = default;

double MocNozzle::getR(double, bool) const { notBuilt(); }
double MocNozzle::getL() const { notBuilt(); }
double MocNozzle::getTheta(double, bool, bool) const { notBuilt(); }
double MocNozzle::getThetaE(bool) const { notBuilt(); }
int MocNozzle::getContour(bool, int, double*, double*, double, bool) const { notBuilt(); }
double MocNozzle::getDivergenceLoss() const { notBuilt(); }
void MocNozzle::calcGeometryAtFixedArea(double, double, double, double) { notBuilt(); }
void MocNozzle::calcGeometryAtFixedLength(double, double, double, double) { notBuilt(); }
void MocNozzle::calcGeometryAtFixedAreaAndLength(double, double, double, double) { notBuilt(); }
double MocNozzle::getFr() const { notBuilt(); }
double MocNozzle::getFrictionLoss(double) const { notBuilt(); }
double MocNozzle::getThetaMax(bool) const { notBuilt(); }
double MocNozzle::getTe() const { notBuilt(); }
double MocNozzle::getLe() const { notBuilt(); }
double MocNozzle::getLc(double) const { notBuilt(); }
double MocNozzle::getThrustCoefficient(double) const { notBuilt(); }

} // namespace design
