#pragma once

#include "util/BufferLogger.h"
#include "util/Log.h"

#include <string>

namespace testing_support {

// Everything logged on any channel during a test, by level.
class LogCapture {
public:
    LogCapture()
    {
        static util::BufferLogger* logger = [] {
            auto* l = new util::BufferLogger(1 << 22, true);
            util::Log::createLog("ROOT")->addLogger(l);
            return l;
        }();
        logger_ = logger;
        logger_->clearInfo();
        logger_->clearWarn();
        logger_->clearError();
    }
    std::string info() const { return logger_->getInfo(); }
    std::string warnings() const { return logger_->getWarn(); }
    std::string errors() const { return logger_->getError(); }

    static std::size_t count(const std::string& text, const std::string& part)
    {
        std::size_t n = 0;
        for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
        return n;
    }

private:
    util::BufferLogger* logger_;
};

} // namespace testing_support
