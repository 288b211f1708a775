#pragma once

#include <string>
#include <vector>

namespace programs {

// A file a program's command line names: the option and the path as given.
struct NamedFile {
    std::string option; // "--json"
    std::string path;
};

// Refuses a command line on which a file the run writes is a file it reads:
// the run would replace its own input. Files are compared by what they are,
// not by how they are spelled ("./p.cfg", a symbolic link, a hard link). An
// output that does not exist yet is no input; an empty path names nothing.
// Throws runtime::Exception code 1 naming both options and paths.
void refuseOutputsThatAreInputs(const std::vector<NamedFile>& outputs, const std::vector<NamedFile>& inputs);

} // namespace programs
