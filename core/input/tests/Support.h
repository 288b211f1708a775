#pragma once

#include "input/Node.h"
#include "util/Log.h"
#include "util/Logger.h"

#include <gtest/gtest.h>
#include <libconfig.h++>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace inputtest {

// Collects what reaches the "THERMO" channel.
class Collector : public util::Logger {
public:
    explicit Collector(std::vector<std::string>* sink) : sink_(sink) {}
    void write(Level, const std::string& text) override { sink_->push_back(text); }

private:
    std::vector<std::string>* sink_;
};

class InputTest : public ::testing::Test {
protected:
    void SetUp() override { util::Log::createLog("THERMO")->addLogger(new Collector(&log_)); }
    void TearDown() override { util::Log::finalize(); }

    std::string logged() const
    {
        std::string all;
        for (const std::string& line : log_) all += line;
        return all;
    }
    void clearLog() { log_.clear(); }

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
    std::vector<std::string> log_;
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
