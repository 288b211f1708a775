#pragma once

#include "util/Logger.h"

#include <string>

namespace util {

// Named log channels. Each channel hands every message to its own loggers; a
// channel without loggers of its own hands it to the loggers of "ROOT", so
// the libraries' channels reach a program that attached its loggers to
// "ROOT" only. Each call's text reaches each logger whole, even when several
// threads log at once.
//
// Channels are created on first use and live until finalize(); loggers are
// owned by the log system from addLogger() on and are deleted by finalize().
class Log {
public:
    static Log* createLog(const std::string& name);

    // Attaches a logger to this channel and takes it over; returns this
    // channel, so calls chain.
    Log* addLogger(Logger* logger);
    const std::string& getName() const { return name_; }

    static void printf(const char* channel, const char* format, ...) __attribute__((format(printf, 2, 3)));
    static void infof(const char* channel, const char* format, ...) __attribute__((format(printf, 2, 3)));
    static void warnf(const char* channel, const char* format, ...) __attribute__((format(printf, 2, 3)));
    static void errorf(const char* channel, const char* format, ...) __attribute__((format(printf, 2, 3)));

    static void print(const char* channel, const std::string& text);
    static void info(const char* channel, const std::string& text);
    static void warn(const char* channel, const std::string& text);
    static void error(const char* channel, const std::string& text);

    // Flushes and releases every logger and forgets every channel.
    static void finalize();

    explicit Log(std::string name) : name_(std::move(name)) {}

private:
    std::string name_;
};

} // namespace util
