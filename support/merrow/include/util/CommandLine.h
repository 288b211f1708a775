#pragma once

#include <memory>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

namespace util {

// A named command-line option. Given as "--name", "-name", "--name=value",
// "--name value" or "-name value"; a name may be long or short, and an option
// may carry several names.
class Option {
public:
    explicit Option(const char* name) { names_.emplace_back(name); }
    virtual ~Option() = default;

    Option* addName(const char* name)
    {
        names_.emplace_back(name);
        return this;
    }
    bool hasName(const std::string& name) const;
    const std::string& getName() const { return names_.front(); }

    // True once the option appeared on the command line.
    bool isSet() const { return set_; }

    // Whether the option takes the following argument as its value.
    virtual bool takesValue() const = 0;
    // Whether a separate argument starting with '-' may still be the value (numbers).
    virtual bool acceptsDashValue(const std::string& text) const { (void)text; return false; }
    // Sets the value from text; false when the text is not a value of the option's kind.
    virtual bool parseValue(const std::string& text) = 0;
    // The option stood without a value.
    virtual bool setImplied() = 0;

protected:
    void markSet() { set_ = true; }

private:
    friend class CommandLine;
    std::vector<std::string> names_;
    bool set_ = false;
};

// An option with a value of type T: the default until the option is given,
// the implied value when it stands without one, else the value given.
// A bool option is a flag: given alone it is true.
template <typename T>
class TOption : public Option {
public:
    TOption(const char* name, const T& defaultValue)
        : Option(name), value_(defaultValue), implied_(impliedDefault()), hasImplied_(isFlag() || isText())
    {
    }
    TOption(const char* name, const T& defaultValue, const T& implied)
        : Option(name), value_(defaultValue), implied_(implied), hasImplied_(true)
    {
    }

    const T& getValue() const { return value_; }
    operator const T&() const { return value_; }

    bool takesValue() const override { return !isFlag(); }
    bool acceptsDashValue(const std::string& text) const override
    {
        if (!std::is_arithmetic<T>::value || isFlag() || text.size() < 2) return false;
        return (text[1] >= '0' && text[1] <= '9') || text[1] == '.';
    }
    bool parseValue(const std::string& text) override
    {
        if constexpr (std::is_same<T, bool>::value) {
            if (text == "1" || text == "true" || text == "yes" || text == "on") value_ = true;
            else if (text == "0" || text == "false" || text == "no" || text == "off") value_ = false;
            else return false;
        } else if constexpr (std::is_same<T, std::string>::value) {
            value_ = text;
        } else {
            std::istringstream in(text);
            in.imbue(std::locale::classic());
            T parsed{};
            in >> parsed;
            if (in.fail() || !in.eof()) return false;
            value_ = parsed;
        }
        markSet();
        return true;
    }
    bool setImplied() override
    {
        if (!hasImplied_) return false;
        value_ = implied_;
        markSet();
        return true;
    }

private:
    static constexpr bool isFlag() { return std::is_same<T, bool>::value; }
    static constexpr bool isText() { return std::is_same<T, std::string>::value; }
    static T impliedDefault()
    {
        if constexpr (std::is_same<T, bool>::value) return true;
        else return T{};
    }

    T value_;
    T implied_;
    bool hasImplied_;
};

// Parses the command line into registered options. Does not own them.
// parse() throws runtime::Exception (code 1) naming an unknown option or a
// value the option cannot take; arguments that are not options are kept in
// order (getArguments).
class CommandLine {
public:
    void add(Option* option) { options_.push_back(option); }
    void parse(int argc, const char* const* argv);
    void parse(int argc, char** argv) { parse(argc, const_cast<const char* const*>(argv)); }
    const std::vector<std::string>& getArguments() const { return arguments_; }
    Option* find(const std::string& name) const;

private:
    std::vector<Option*> options_;
    std::vector<std::string> arguments_;
};

} // namespace util
