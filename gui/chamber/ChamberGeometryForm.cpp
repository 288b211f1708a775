#include "ChamberGeometryForm.h"

#include "SelectorMappings.h"

#include "input/ConfigFile.h"

#include <QLocale>

#include <cmath>

using namespace thermo::input;

namespace {

QString general(double value)
{
    return QString::number(value, 'g', 6);
}

// The text a double spin box with three decimals shows.
QString spinText(double value)
{
    return QString::number(value, 'f', 3);
}

bool hasEngineSize(const EngineSize& size)
{
    return size.isThrustSet() || size.isMdotSet() || size.isThroatDSet();
}

// The ranges the project reader holds the page's settings to. A field
// outside its range (an empty one among them where 0 is refused) is not
// written by an apply: the project keeps what it held, so that a project
// saved with the fields as they stand opens again. The strict check and the
// sizing, which reads the fields themselves, refuse such a field with their
// own messages.

// A wall's slope: the convergent, a parabola's ends, (0, 90) degrees.
bool acute(const QString& text)
{
    const double degrees = ChamberGeometryForm::number(text);
    return degrees > 0 && degrees < 90;
}

bool notNegative(const QString& text)
{
    return ChamberGeometryForm::number(text) >= 0;
}

bool nearly(double a, double b)
{
    return std::fabs(a - b) < 0.001;
}

} // namespace

double ChamberGeometryForm::number(const QString& text)
{
    bool ok = false;
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

ChamberGeometryForm ChamberGeometryForm::fromProject(const ConfigFile& project, const QString& previousRelativeLength)
{
    ChamberGeometryForm form;
    const EngineSize& size = project.getEngineSize();
    const ChamberGeometry& g = size.getChamberGeometry();
    const NozzleFlowOptions& nozzle = project.getNozzleFlowOptions();
    const bool efficiencies = nozzle.isEfficiencyFactorsSet();

    form.r1ToRt = general(g.getR1ToRtRatio());
    form.contractionAngle = general(g.getContractionAngle());
    form.chamberLength = general(g.getChamberLength(false));
    form.rnToRt = general(g.getRnToRtRatio());
    form.r2ToR2max = spinText(g.getR2ToR2maxRatio());
    form.lengthUnitIndex = indexFromEnum0to3(g.getChamberLengthUnit(false));
    form.characteristicLength = g.isCharacteristicLength();

    form.relativeLength = previousRelativeLength;
    if (g.isParabolicLength()) {
        form.relativeLength = general(g.getParabolicLength());
    } else if (efficiencies) {
        const EfficiencyFactors& e = nozzle.getEfficiencyFactors();
        if (e.isNozzleLengthSet())
            form.relativeLength = general(e.getNozzleLength());
        else if (!e.isNozzleEfficiencySet() && !e.isConeHalfAngleSet())
            form.relativeLength = "80";
    } else {
        form.relativeLength = "80";
    }

    form.engineSize = hasEngineSize(size);
    form.conical = efficiencies && nozzle.getEfficiencyFactors().isConeHalfAngleSet();
    if (form.conical) {
        form.tic = false;
        form.ticType = NoTicType;
        form.parabolic = false;
        form.tnChecked = form.teChecked = form.relativeLengthChecked = false;
        form.tn.clear();
        form.te.clear();
        form.relativeLength.clear();
        return form;
    }

    if (g.isTOC() || g.isTOC_L()) {
        form.tic = true;
        if (g.isTOC())
            form.ticType = FixedArea;
        else
            form.ticType = g.isTOC_fixedArea() ? FixedAreaAndLength : FixedLength;
        form.twChecked = g.isTw_to_T0();
        form.twToT0 = spinText(g.isTw_to_T0() ? g.getTwToT0() : 0.3);
        form.applyEfficiency = g.isTOCApplayEfficiency();
        if (g.isTOC_L()) form.leToDt = spinText(g.isLe() ? g.getLe() : 5.0);
        form.parabolic = false;
        form.tnChecked = form.teChecked = form.relativeLengthChecked = false;
        form.tn.clear();
        form.te.clear();
    } else {
        form.tic = false;
        form.ticType = NoTicType;
        form.twChecked = false;
        form.twToT0 = spinText(0.3);
        form.applyEfficiency = false;
        form.parabolic = true;
        form.tnChecked = g.isParabolicInitialAngle();
        form.tn = form.tnChecked ? general(g.getParabolicInitialAngle()) : QString();
        form.teChecked = g.isParabolicExitAngle();
        form.te = form.teChecked ? general(g.getParabolicExitAngle()) : QString();
        form.relativeLengthChecked = g.isParabolicLength();
    }
    return form;
}

QString ChamberGeometryForm::check() const
{
    if (!engineSize) return QString();
    if (chamberLength.trimmed().isEmpty() || number(chamberLength) == 0)
        return tr("Specify chamber characteristic length!");
    if (contractionAngle.trimmed().isEmpty() || number(contractionAngle) == 0)
        return tr("Specify chamber contraction angle!");
    if (r1ToRt.trimmed().isEmpty()) return tr("Specify R1 to Rt ratio!");
    if (rnToRt.trimmed().isEmpty()) return tr("Specify Rn to Rt ratio!");
    if (r2ToR2max.trimmed().isEmpty()) return tr("Specify R2 to R2_max ratio!");
    if (isParabolic()) {
        if (tnChecked && !acute(tn)) return tr("Specify parabola initial angle!");
        if (teChecked && !acute(te)) return tr("Specify parabola final angle!");
        if (relativeLengthChecked && relativeLength.trimmed().isEmpty()) return tr("Specify nozzle length Le/c15!");
    }
    if (isTic()) {
        if (ticType == NoTicType) return tr("Specify MOC type!");
        if (twChecked && twToT0.trimmed().isEmpty()) return tr("Specify surface temperature Tw/T0!");
        if ((ticType == FixedLength || ticType == FixedAreaAndLength) && leToDt.trimmed().isEmpty())
            return tr("Specify nozzle length Le/Dt!");
    }
    return QString();
}

void ChamberGeometryForm::applyTo(ConfigFile& project) const
{
    ChamberGeometry& g = project.getEngineSize().getChamberGeometry();
    const NozzleFlowOptions& nozzle = project.getNozzleFlowOptions();

    g.setCharacteristicLength(characteristicLength);
    if (notNegative(chamberLength))
        g.setChamberLength(number(chamberLength), static_cast<Length::UNITS>(enumFromIndex0to3(lengthUnitIndex)),
                           false);
    if (acute(contractionAngle)) g.setContractionAngle(number(contractionAngle));
    if (notNegative(r1ToRt)) g.setR1ToRtRatio(number(r1ToRt));
    if (notNegative(rnToRt)) g.setRnToRtRatio(number(rnToRt));
    if (notNegative(r2ToR2max)) g.setR2ToR2maxRatio(number(r2ToR2max));

    if (conical) {
        g.deleteTOC();
        g.deleteParabolicInitialAngle();
        g.deleteParabolicExitAngle();
        return;
    }
    if (tic) {
        switch (ticType) {
        case FixedArea:
            g.deleteTOC_L();
            g.setTOC(true);
            break;
        case FixedLength:
        case FixedAreaAndLength:
            g.deleteTOC();
            g.setTOC_L(true);
            if (number(leToDt) > 0) g.setLe(number(leToDt));
            if (ticType == FixedAreaAndLength)
                g.setTOC_fixedArea(true);
            else
                g.deleteTOC_fixedArea();
            break;
        default:
            break;
        }
        if (!twChecked)
            g.deleteTwToT0();
        else if (number(twToT0) > 0 && number(twToT0) <= 1)
            g.setTwToT0(number(twToT0));
        if (applyEfficiency)
            g.setTOCApplayEfficiency(true);
        else
            g.deleteTOCApplayEfficiency();
        g.deleteParabolicInitialAngle();
        g.deleteParabolicExitAngle();
        return;
    }
    if (parabolic) {
        g.deleteTOC();
        g.deleteTOC_L();
        if (tnChecked && acute(tn))
            g.setParabolicInitialAngle(number(tn));
        else
            g.deleteParabolicInitialAngle();
        if (teChecked && acute(te))
            g.setParabolicExitAngle(number(te));
        else
            g.deleteParabolicExitAngle();
        if (!relativeLengthChecked) {
            g.deleteParabolicLength();
            return;
        }
        const double value = number(relativeLength);
        if (value < 0) return;
        // The value the analysis takes anyway is not stored a second time.
        if (nozzle.isEfficiencyFactorsSet()) {
            const EfficiencyFactors& e = nozzle.getEfficiencyFactors();
            if (e.isNozzleLengthSet() && nearly(e.getNozzleLength(), value)) {
                g.deleteParabolicLength();
                return;
            }
            if (!e.isNozzleLengthSet() && !e.isNozzleEfficiencySet() && nearly(value, 80)) {
                g.deleteParabolicLength();
                return;
            }
        }
        g.setParabolicLength(value);
    }
}
