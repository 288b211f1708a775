#pragma once

#include "input/Node.h"
#include "util/BufferLogger.h"
#include "util/Log.h"

#include <gtest/gtest.h>
#include <libconfig.h++>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>

namespace inputtest {

class InputTest : public ::testing::Test {
protected:
    // Keeps the errors that reach the "THERMO" channel.
    void SetUp() override
    {
        log_ = new util::BufferLogger(0, true);
        util::Log::createLog("THERMO")->addLogger(log_);
    }
    void TearDown() override { util::Log::finalize(); }

    std::string logged() const { return log_->getError(); }
    std::string warned() const { return log_->getWarn(); }
    void clearLog()
    {
        log_->clearError();
        log_->clearWarn();
    }

public:
    // A parsed libconfig text, automatic conversion on as in the project file.
    static std::unique_ptr<libconfig::Config> parse(const std::string& text)
    {
        auto config = std::make_unique<libconfig::Config>();
        config->setAutoConvert(true);
        config->readString(text);
        return config;
    }

    // The text a record writes into an empty file.
    static std::string writtenText(thermo::input::Node& record, bool all)
    {
        libconfig::Config config;
        config.setAutoConvert(true);
        record.write(config.getRoot(), all);
        return throughFile(config);
    }

    // Writes `source` into a file, parses the file and reads `target` from it;
    // returns the file's text.
    static std::string roundTrip(thermo::input::Node& source, thermo::input::Node& target, bool all)
    {
        std::string text = writtenText(source, all);
        auto config = parse(text);
        target.read(config->getRoot());
        return text;
    }

    static std::string throughFile(libconfig::Config& config)
    {
        std::string path = ::testing::TempDir() + "input_" + std::to_string(::getpid()) + ".cfg";
        config.writeFile(path.c_str());
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        std::remove(path.c_str());
        return text.str();
    }

private:
    util::BufferLogger* log_ = nullptr; // owned by the log system
};

// Whether the written text holds `key` as a setting name.
inline bool hasKey(const std::string& text, const std::string& key)
{
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        std::size_t start = line.find_first_not_of(' ');
        if (start == std::string::npos) continue;
        if (line.compare(start, key.size(), key) == 0) {
            std::size_t after = start + key.size();
            if (after < line.size() && (line[after] == ' ' || line[after] == ':' || line[after] == '='))
                return true;
        }
    }
    return false;
}

} // namespace inputtest
