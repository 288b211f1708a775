#pragma once

#include "util/Logger.h"

#include <mutex>
#include <string>

namespace util {

// Keeps the log in memory in three buffers: information (plain prints and
// information messages), warnings and errors, each with its own capacity in
// bytes. With the flag true a full buffer drops its oldest whole lines to make
// room; with false it keeps its oldest text and drops what does not fit.
class BufferLogger : public Logger {
public:
    BufferLogger(std::size_t capacity, bool flag);

    void write(Level level, const std::string& text) override;
    void setWarn(std::size_t limit, bool flag) override;
    void setError(std::size_t limit, bool flag) override;

    std::size_t getInfoSize() const;
    std::string getInfo() const;
    std::size_t getWarnSize() const;
    std::string getWarn() const;
    std::size_t getErrorSize() const;
    std::string getError() const;
    void clearInfo();
    void clearWarn();
    void clearError();

private:
    struct Buffer {
        std::string text;
        std::size_t capacity = 0;
        bool rolling = true;
        void append(const std::string& more);
    };
    mutable std::mutex mutex_;
    Buffer info_, warn_, error_;
};

} // namespace util
