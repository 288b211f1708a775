// Kept free of Qt headers: the thermal model has a member named like one of
// Qt's keywords.
#include "thermal/Nozzle.h"

#include "ThermalModelDeleterDecl.h"

void ThermalModelDeleter::operator()(design::thermal::Nozzle* model) const
{
    delete model;
}
