#include "design/Nozzle.h"

#include "Checks.h"
#include "design/Chamber.h"

namespace design {

Nozzle::Nozzle(std::shared_ptr<const Chamber> chamber) : chamber(std::move(chamber))
{
    if (!this->chamber) checks::invalid("A nozzle needs a chamber");
}

Nozzle::~Nozzle() = default;

double Nozzle::throatRadius() const
{
    if (!chamber->isCalculated()) throw Exception(Exception::NOT_COMPUTED, "The chamber has not been sized");
    return chamber->getDt() / 2;
}

double Nozzle::chamberLength() const
{
    if (!chamber->isCalculated()) throw Exception(Exception::NOT_COMPUTED, "The chamber has not been sized");
    return chamber->getLc();
}

double Nozzle::getR_bar(double x, bool relative) const
{
    return getR(x, relative) / throatRadius();
}

double Nozzle::getFr(double x, bool relative) const
{
    const double r = getR_bar(x, relative);
    return r * r;
}

} // namespace design
