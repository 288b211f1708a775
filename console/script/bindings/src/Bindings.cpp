#include "Bindings.h"

namespace zorvans {

namespace {

using Installer = void (*)(QScriptEngine&, QScriptValue&);

const Installer INSTALLERS[] = {
    installPrint,
    installSpecies,
    installEquilibrium,
    installProject,
};

} // namespace

void installBindings(QScriptEngine& engine)
{
    QScriptValue zorvan = engine.newObject();
    for (Installer install : INSTALLERS) install(engine, zorvan);
    engine.globalObject().setProperty("zorvan", zorvan, QScriptValue::ReadOnly | QScriptValue::Undeletable);
}

} // namespace zorvans
