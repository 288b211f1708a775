#include "DatabaseOptions.h"

namespace programs {

DatabaseOptions::DatabaseOptions(const std::string& resources, const std::string& dataDirectory)
    : thermo("thermo", resources + "/thermo.inp"),
      usrThermo("usr_thermo", dataDirectory + "/resources/usr_thermo.inp"),
      properties("properties", resources + "/properties.inp"),
      usrProperties("usr_properties", dataDirectory + "/resources/usr_properties.inp"),
      transport("transport", resources + "/trans.inp")
{
}

void DatabaseOptions::addTo(util::CommandLine& line)
{
    line.add(thermo.addName("t"));
    line.add(usrThermo.addName("ut"));
    line.add(properties.addName("p"));
    line.add(usrProperties.addName("up"));
    line.add(transport.addName("tp"));
}

} // namespace programs
