#include "OutputFiles.h"

#include "runtime/Exception.h"

#include <filesystem>
#include <system_error>

namespace programs {

void refuseOutputsThatAreInputs(const std::vector<NamedFile>& outputs, const std::vector<NamedFile>& inputs)
{
    for (const NamedFile& out : outputs) {
        if (out.path.empty()) continue;
        for (const NamedFile& in : inputs) {
            if (in.path.empty()) continue;
            std::error_code ec; // a file that is not there is no other
            if (!std::filesystem::equivalent(out.path, in.path, ec) || ec) continue;
            throw runtime::Exception(1, "Output file " + out.path + " (" + out.option + ") is the input file " +
                                            in.path + " (" + in.option + "); nothing was written");
        }
    }
}

} // namespace programs
