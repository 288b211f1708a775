// The state getters of a nozzle section: the core flow and the BLC stream.
#include "performance/equilibrium/NozzleSectionConditions.h"

#include "reaction/Derivatives.h"
#include "reaction/Equilibrium.h"
#include "thermo/Exception.h"

namespace performance {
namespace equilibrium {

using reaction::Derivatives;
using reaction::Equilibrium;

bool NozzleSectionConditions::isBLC() const { return blcReaction != nullptr; }
double NozzleSectionConditions::getFr() const { return Fr; }
double NozzleSectionConditions::getFr_blc() const { return Fr_blc; }
Equilibrium* NozzleSectionConditions::getReaction() const { return reaction.get(); }
Equilibrium* NozzleSectionConditions::getBlcReaction() const { return blcReaction.get(); }
Derivatives* NozzleSectionConditions::getDerivatives() const { return derivatives.get(); }
Derivatives* NozzleSectionConditions::getBlcDerivatives() const { return blcDerivatives.get(); }

const Equilibrium& NozzleSectionConditions::blcState() const
{
    if (!blcReaction) throw thermo::Exception(0);
    return *blcReaction;
}

const Derivatives& NozzleSectionConditions::blcProperties() const
{
    if (!blcDerivatives) throw thermo::Exception(0);
    return *blcDerivatives;
}

double NozzleSectionConditions::getT() const { return reaction->getT(); }
double NozzleSectionConditions::getT_blc() const { return blcState().getT(); }
double NozzleSectionConditions::getH() const { return reaction->getH(); }
double NozzleSectionConditions::getH_blc() const { return blcState().getH(); }
double NozzleSectionConditions::getH_spec() const { return reaction->getHspec(); }
double NozzleSectionConditions::getH_spec_blc() const { return blcState().getHspec(); }
double NozzleSectionConditions::getS() const { return reaction->getS(); }
double NozzleSectionConditions::getS_blc() const { return blcState().getS(); }
double NozzleSectionConditions::getS_spec() const { return reaction->getSspec(); }
double NozzleSectionConditions::getS_spec_blc() const { return blcState().getSspec(); }
double NozzleSectionConditions::getU() const { return reaction->getU(); }
double NozzleSectionConditions::getU_blc() const { return blcState().getU(); }
double NozzleSectionConditions::getU_spec() const { return reaction->getUspec(); }
double NozzleSectionConditions::getU_spec_blc() const { return blcState().getUspec(); }
double NozzleSectionConditions::getG() const { return reaction->getG(); }
double NozzleSectionConditions::getG_blc() const { return blcState().getG(); }
double NozzleSectionConditions::getG_spec() const { return reaction->getGspec(); }
double NozzleSectionConditions::getG_spec_blc() const { return blcState().getGspec(); }
double NozzleSectionConditions::getCp() const { return derivatives->getCp(); }
double NozzleSectionConditions::getCp_blc() const { return blcProperties().getCp(); }
double NozzleSectionConditions::getCp_spec() const { return derivatives->getCp_spec(); }
double NozzleSectionConditions::getCp_spec_blc() const { return blcProperties().getCp_spec(); }
double NozzleSectionConditions::getCv() const { return derivatives->getCv(); }
double NozzleSectionConditions::getCv_blc() const { return blcProperties().getCv(); }
double NozzleSectionConditions::getCv_spec() const { return derivatives->getCv_spec(); }
double NozzleSectionConditions::getCv_spec_blc() const { return blcProperties().getCv_spec(); }
double NozzleSectionConditions::getR_spec() const { return derivatives->getR_spec(); }
double NozzleSectionConditions::getR_spec_blc() const { return blcProperties().getR_spec(); }
double NozzleSectionConditions::getM() const { return derivatives->getM(); }
double NozzleSectionConditions::getM_blc() const { return blcProperties().getM(); }
double NozzleSectionConditions::getMm() const { return derivatives->getMm(); }
double NozzleSectionConditions::getMm_blc() const { return blcProperties().getMm(); }
double NozzleSectionConditions::getMm2() const { return derivatives->getMm2(); }
double NozzleSectionConditions::getMm2_blc() const { return blcProperties().getMm2(); }
double NozzleSectionConditions::getGamma() const { return derivatives->getGamma(); }
double NozzleSectionConditions::getGamma_blc() const { return blcProperties().getGamma(); }
double NozzleSectionConditions::getK() const { return derivatives->getK(); }
double NozzleSectionConditions::getK_blc() const { return blcProperties().getK(); }
double NozzleSectionConditions::getA() const { return derivatives->getA(); }
double NozzleSectionConditions::getA_blc() const { return blcProperties().getA(); }
double NozzleSectionConditions::getRho() const { return derivatives->getRho(); }
double NozzleSectionConditions::getRho_blc() const { return blcProperties().getRho(); }
double NozzleSectionConditions::getV() const { return derivatives->getV(); }
double NozzleSectionConditions::getV_blc() const { return blcProperties().getV(); }
double NozzleSectionConditions::getCfr() const { return derivatives->getCfr(); }
double NozzleSectionConditions::getCfr_blc() const { return blcProperties().getCfr(); }
double NozzleSectionConditions::getCpfr() const { return derivatives->getCpfr(); }
double NozzleSectionConditions::getCpfr_blc() const { return blcProperties().getCpfr(); }
double NozzleSectionConditions::getPrfr() const { return derivatives->getPrfr(); }
double NozzleSectionConditions::getPrfr_blc() const { return blcProperties().getPrfr(); }
double NozzleSectionConditions::getCeql() const { return derivatives->getCeql(); }
double NozzleSectionConditions::getCeql_blc() const { return blcProperties().getCeql(); }
double NozzleSectionConditions::getCpeql() const { return derivatives->getCpeql(); }
double NozzleSectionConditions::getCpeql_blc() const { return blcProperties().getCpeql(); }
double NozzleSectionConditions::getPreql() const { return derivatives->getPreql(); }
double NozzleSectionConditions::getPreql_blc() const { return blcProperties().getPreql(); }

} // namespace equilibrium
} // namespace performance
