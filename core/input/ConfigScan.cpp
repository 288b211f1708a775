#include "input/ConfigScan.h"

#include "input/ConfigText.h"

#include <cctype>
#include <algorithm>
#include <charconv>
#include <cstring>

namespace thermo {
namespace input {
namespace detail {

namespace {

bool isNameStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '*'; }

bool isNameChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '*';
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Whether libconfig stores the integer literal as written: a 32-bit
// integer without "L" (hexadecimal: 32 bits of pattern), a 64-bit one with it.
bool fits(const std::string& literal)
{
    std::size_t end = literal.size();
    bool wide = false;
    while (end > 0 && literal[end - 1] == 'L') {
        wide = true;
        --end;
    }
    std::size_t at = 0;
    const bool negative = literal[0] == '-';
    if (literal[0] == '-' || literal[0] == '+') ++at;
    const bool hex = end - at > 2 && literal[at] == '0' && (literal[at + 1] == 'x' || literal[at + 1] == 'X');
    if (hex) at += 2;
    while (at + 1 < end && literal[at] == '0') ++at;
    if (hex) return end - at <= (wide ? 16u : 8u);
    unsigned long long value = 0;
    const auto result = std::from_chars(literal.data() + at, literal.data() + end, value);
    if (result.ec != std::errc()) return false;
    const unsigned long long limit = wide ? (negative ? 9223372036854775808ULL : 9223372036854775807ULL)
                                          : (negative ? 2147483648ULL : 2147483647ULL);
    return value <= limit;
}

// A group, list or array the pass is inside; the root is a group.
struct Frame {
    char kind; // 'r' root, '{' group, '(' list, '[' array
    std::string path;
    int index;         // of the next element of a list or array
    std::size_t named; // named settings of a group so far
    int line;
};

class Scanner {
public:
    Scanner(const std::string& text, std::vector<std::string>& longNames) : in_(text), longNames_(longNames)
    {
        scan_.text.reserve(text.size());
    }

    ConfigScan run()
    {
        if (in_.compare(0, 3, "\xEF\xBB\xBF") == 0) i_ = 3;
        frames_.push_back({'r', "", 0, 0, 1});
        while (i_ < in_.size()) step();
        ends(frames_.front());
        return std::move(scan_);
    }

private:
    void step()
    {
        const char c = in_[i_];
        if (c == '\r' || c == '\n') {
            lineEnd();
            return;
        }
        if (c == ' ' || c == '\t' || c == '\f' || c == '\v') {
            copy(1);
            return;
        }
        if (c == '#' || (c == '/' && next() == '/')) {
            const std::size_t from = scan_.text.size();
            const int line = line_;
            while (i_ < in_.size() && in_[i_] != '\n' && in_[i_] != '\r') copy(1);
            comment(from, line);
            return;
        }
        if (c == '/' && next() == '*') {
            const std::size_t from = scan_.text.size();
            const int line = line_;
            copy(2);
            while (i_ < in_.size() && !(in_[i_] == '*' && next() == '/')) {
                if (in_[i_] == '\r' || in_[i_] == '\n') lineEnd();
                else copy(1);
            }
            if (i_ >= in_.size() && scan_.unclosedCommentLine == 0) scan_.unclosedCommentLine = line;
            copy(i_ < in_.size() ? 2 : 0);
            comment(from, line);
            // libconfig takes "@include" only where it starts a line.
            lineStart_ = false;
            return;
        }
        const bool first = lineStart_;
        lineStart_ = false;
        const bool afterString = lastWasString_;
        lastWasString_ = false;
        const char before = last_;
        last_ = c;
        if (c == '@') {
            include(first);
            last_ = ';'; // the included file's settings follow
        } else if (c == '"') {
            const std::size_t begin = scan_.text.size();
            if (!afterString) textPath_ = startValue(); // "a" "b" is one value
            string();
            lastWasString_ = true;
            if (!takesValue(before) && scan_.strayTextBegin == std::string::npos) {
                scan_.strayTextBegin = begin;
                scan_.strayTextEnd = scan_.text.size();
            }
        } else if (isNameStart(c)) {
            last_ = inGroup() && !hasPending_ ? 'n' : 'v';
            word();
        } else if (isDigit(c) || c == '-' || c == '+' || c == '.') {
            last_ = 'v';
            number();
        } else if (c == '{' || c == '(' || c == '[') {
            if (frames_.size() > static_cast<std::size_t>(maxNesting)) { // the root is no level
                scan_.tooDeepLine = line_;
                i_ = in_.size();
                return;
            }
            const std::string path = startValue();
            frames_.push_back({c, path, 0, 0, line_});
            copy(1);
        } else if (c == '}' || c == ')' || c == ']') {
            if (frames_.size() > 1) {
                ends(frames_.back());
                frames_.pop_back();
            }
            copy(1);
        } else {
            if (c == ',' && (frames_.back().kind == '(' || frames_.back().kind == '[')) ++frames_.back().index;
            copy(1);
        }
        lastLine_ = line_;
    }

    // The comment the text holds from `from` on, begun on `line`: after the
    // setting its line holds, else waiting for the setting that follows.
    void comment(std::size_t from, int line)
    {
        ConfigScan::Comment note{scan_.text.substr(from), ConfigScan::Comment::Before, "", line > lastLine_ + 1};
        note.text.erase(std::remove(note.text.begin(), note.text.end(), '\r'), note.text.end());
        lastLine_ = line_;
        const Frame& f = frames_.back();
        if (f.kind == '[' || hasLineSetting_) {
            note.place = ConfigScan::Comment::After;
            note.path = f.kind == '[' ? f.path : lineSetting_;
        } else {
            waiting_.push_back(scan_.comments.size());
        }
        scan_.comments.push_back(std::move(note));
    }

    // A named setting or a list element starts at path.
    void starts(const std::string& path)
    {
        for (std::size_t i : waiting_) {
            scan_.comments[i].place = anySetting_ ? ConfigScan::Comment::Before : ConfigScan::Comment::Head;
            scan_.comments[i].path = path;
        }
        waiting_.clear();
        anySetting_ = true;
        lineSetting_ = path;
        hasLineSetting_ = true;
    }

    // The group, list or array f ends (the root at the end of the text).
    void ends(const Frame& f)
    {
        for (std::size_t i : waiting_) {
            scan_.comments[i].place = anySetting_ ? ConfigScan::Comment::End : ConfigScan::Comment::Head;
            scan_.comments[i].path = f.path;
        }
        waiting_.clear();
        lineSetting_ = f.path;
        hasLineSetting_ = f.kind != 'r';
    }

    char next() const { return i_ + 1 < in_.size() ? in_[i_ + 1] : '\0'; }

    // Whether libconfig's grammar takes a text in quotes after the token
    // `before` (its first character; 'n' a name, 'v' another value): as a
    // setting's value, a list's or an array's element, or the next part of a
    // text written in parts.
    bool takesValue(char before) const
    {
        const char kind = frames_.back().kind;
        return before == '=' || before == ':' || before == '"' || before == '(' || before == '[' ||
               (before == ',' && (kind == '(' || kind == '['));
    }

    void copy(std::size_t count)
    {
        scan_.text.append(in_, i_, count);
        i_ += count;
    }

    // A line feed, a carriage return and line feed, or carriage returns
    // alone, each of which ends a line.
    void lineEnd()
    {
        std::size_t j = i_;
        while (j < in_.size() && in_[j] == '\r') ++j;
        if (j < in_.size() && in_[j] == '\n') {
            copy(j + 1 - i_);
            ++line_;
        } else {
            for (; i_ < j; ++i_, ++line_) scan_.text += '\n';
        }
        lineStart_ = true;
        hasLineSetting_ = false;
    }

    bool inGroup() const { return frames_.back().kind == 'r' || frames_.back().kind == '{'; }

    // The path of the value starting here, which is counted when it is a
    // list or array element (a named one was counted with its name).
    std::string startValue()
    {
        Frame& f = frames_.back();
        std::string path;
        if (inGroup()) {
            path = f.path.empty() ? pending_ : f.path + "." + pending_;
        } else {
            path = f.path + ".[" + std::to_string(f.index) + "]";
            ++scan_.settings;
        }
        hasPending_ = false;
        // A path is kept as a message shows it: every element beneath a name
        // of megabytes would otherwise copy it, and the pass would grow with
        // the square of the file.
        if (path.size() > 200) path = abridged(path);
        if (f.kind == '(') {
            starts(path);
        } else if (f.kind == '[') {
            lineSetting_ = f.path;
            hasLineSetting_ = true;
        }
        return path;
    }

    void include(bool first)
    {
        if (!first || in_.compare(i_, 8, "@include") != 0) {
            copy(1);
            return;
        }
        // libconfig's own rule: blanks, then a quoted name in which only a
        // doubled backslash and \" are escapes. Anything else is refused
        // here, so that no include is left for the parser to follow on its
        // own.
        std::size_t j = i_ + 8;
        while (j < in_.size() && (in_[j] == ' ' || in_[j] == '\t')) ++j;
        std::string file;
        bool good = j > i_ + 8 && j < in_.size() && in_[j] == '"';
        std::size_t k = j + 1;
        for (; good && k < in_.size() && in_[k] != '"'; ++k) {
            if (in_[k] == '\n' || in_[k] == '\r') good = false;
            else if (in_[k] != '\\') file += in_[k];
            else if (k + 1 < in_.size() && (in_[k + 1] == '\\' || in_[k + 1] == '"')) file += in_[++k];
            else good = false;
        }
        if (!good || k >= in_.size()) {
            if (scan_.badIncludeLine == 0) scan_.badIncludeLine = line_;
            copy(8);
            return;
        }
        const std::size_t begin = scan_.text.size();
        copy(k + 1 - i_);
        scan_.includes.push_back({file, begin, scan_.text.size(), line_});
    }

    void string()
    {
        const int start = line_;
        std::size_t j = i_ + 1;
        while (j < in_.size() && in_[j] != '"') {
            if (in_[j] == '\\' && j + 1 < in_.size()) {
                if (in_[j + 1] == '\n') ++line_;
                j += 2;
                continue;
            }
            if (in_[j] == '\n') ++line_;
            ++j;
        }
        if (j >= in_.size() && scan_.unclosedTextLine == 0) scan_.unclosedTextLine = start;
        if (line_ > start && scan_.brokenTextLine == 0 && textPath_ != "info") scan_.brokenTextLine = start;
        copy(j < in_.size() ? j + 1 - i_ : j - i_);
    }

    void word()
    {
        std::size_t j = i_;
        while (j < in_.size() && isNameChar(in_[j])) ++j;
        Frame& f = frames_.back();
        if (inGroup() && !hasPending_) {
            if (j - i_ > maxNameBytes && scan_.longNameLine == 0) {
                scan_.longNameLine = line_;
                scan_.longName = in_.substr(i_, 40) + "... (" + std::to_string(j - i_) + " characters)";
            }
            pending_.assign(in_, i_, std::min<std::size_t>(j - i_, maxNameBytes + 1));
            hasPending_ = true;
            if (j - i_ > maxPlainNameBytes && j - i_ <= maxNameBytes) { // a longer one is refused
                longNames_.push_back(pending_);
                pending_ = standIn(longNames_.size() - 1);
                scan_.text += pending_;
                i_ = j;
            }
            const std::string path = f.path.empty() ? pending_ : f.path + "." + pending_;
            starts(path.size() > 200 ? abridged(path) : path);
            ++scan_.settings;
            if (++f.named > scan_.largestGroup) {
                scan_.largestGroup = f.named;
                scan_.largestGroupPath = f.path;
                scan_.largestGroupLine = f.line;
            }
        } else {
            const std::string path = startValue(); // true or false
            std::string lower(in_, i_, j - i_);
            for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            if (scan_.notANumber.empty() && (lower == "nan" || lower == "inf" || lower == "infinity")) {
                scan_.notANumberPath = path;
                scan_.notANumberLine = line_;
                scan_.notANumber.assign(in_, i_, j - i_);
            }
        }
        copy(j - i_);
    }

    void number()
    {
        std::size_t j = i_;
        if (in_[j] == '-' || in_[j] == '+') ++j;
        const bool hex = j + 1 < in_.size() && in_[j] == '0' && (in_[j + 1] == 'x' || in_[j + 1] == 'X');
        bool isFloat = false;
        if (hex) {
            j += 2;
            while (j < in_.size() && std::isxdigit(static_cast<unsigned char>(in_[j]))) ++j;
        } else {
            while (j < in_.size()) {
                if (isDigit(in_[j])) {
                    ++j;
                } else if (in_[j] == '.') {
                    isFloat = true;
                    ++j;
                } else if (in_[j] == 'e' || in_[j] == 'E') {
                    isFloat = true;
                    ++j;
                    if (j < in_.size() && (in_[j] == '-' || in_[j] == '+')) ++j;
                } else {
                    break;
                }
            }
        }
        while (j < in_.size() && in_[j] == 'L') ++j;
        const std::string literal = in_.substr(i_, j - i_);
        if (literal.find_first_of("0123456789") == std::string::npos) {
            copy(j - i_); // a bare sign: the value is the word after it ("-inf")
            return;
        }
        const std::string path = startValue();
        if (!isFloat && scan_.overflowLiteral.empty() && !fits(literal)) {
            scan_.overflowPath = path;
            scan_.overflowLine = line_;
            scan_.overflowLiteral = literal;
        }
        copy(j - i_);
    }

    const std::string& in_;
    std::vector<std::string>& longNames_;
    std::size_t i_ = 0;
    int line_ = 1;
    bool lineStart_ = true;
    bool lastWasString_ = false;
    char last_ = ';'; // the last token's first character, as takesValue reads it
    std::vector<Frame> frames_;
    std::string pending_;
    bool hasPending_ = false;
    int lastLine_ = 0; // of the last token or comment
    // The setting the current line started or ended last, which a comment
    // on this line follows.
    std::string lineSetting_;
    bool hasLineSetting_ = false;
    bool anySetting_ = false;
    std::vector<std::size_t> waiting_; // comments waiting for their setting
    std::string textPath_;             // of the text in quotes being read
    ConfigScan scan_;
};

} // namespace

std::string standIn(std::size_t index)
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    return letters[index % 52] + ("*" + std::to_string(index));
}

std::size_t standInIndex(const char* name)
{
    if (!name || !std::isalpha(static_cast<unsigned char>(name[0])) || name[1] != '*' || !isDigit(name[2]))
        return std::string::npos;
    std::size_t index = 0;
    const char* end = name + std::strlen(name);
    if (std::from_chars(name + 2, end, index).ptr != end || standIn(index) != name) return std::string::npos;
    return index;
}

ConfigScan scanConfigText(const std::string& text, std::vector<std::string>& longNames)
{
    return Scanner(text, longNames).run();
}

} // namespace detail
} // namespace input
} // namespace thermo
