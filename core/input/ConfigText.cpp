#include "input/ConfigText.h"

#include "input/ConfigScan.h"
#include "input/Exception.h"
#include "input/Node.h"
#include "util/LineEnd.h"
#include "util/Number.h"

#include <cmath>
#include <cstdio>

namespace thermo {
namespace input {
namespace detail {

using libconfig::Setting;

namespace {

void indent(std::string& out, int depth) { out.append(2 * depth, ' '); }

std::string floatText(const Setting& s)
{
    const double value = s;
    if (!std::isfinite(value)) throwNotFinite(s.getPath(), value);
    // The fewest significant digits that read back as the same double,
    // written as a plain decimal unless the exponent is far from zero.
    std::string text;
    int digits = 1;
    for (; digits < 17; ++digits) {
        text = util::number::format(("%." + std::to_string(digits - 1) + "e").c_str(), value);
        double back = 0.0;
        if (util::number::parse(text, back) && back == value) break;
    }
    text = util::number::format(("%." + std::to_string(digits - 1) + "e").c_str(), value);
    const int exponent = std::stoi(text.substr(text.find('e') + 1));
    if (exponent >= -5 && exponent < 17) {
        const int decimals = digits - 1 - exponent > 0 ? digits - 1 - exponent : 0;
        text = util::number::format(("%." + std::to_string(decimals) + "f").c_str(), value);
    }
    if (text.find_first_of(".eE") == std::string::npos) text += ".0";
    return text;
}

// A text setting whole, in quotes and escaped, so it reads back byte for
// byte: never abridged as a message's text is.
std::string stringText(const Setting& s)
{
    const std::string text = s.c_str();
    return escaped(text, text.size());
}

// Writes a tree as text, each comment of the remarks in its place.
class Writer {
public:
    explicit Writer(const Remarks* remarks) : remarks_(remarks) {}

    std::string root(const Setting& root)
    {
        if (remarks_) lines(remarks_->head, 0);
        for (int i = 0; i < root.getLength(); ++i) named(root[i], root[i].getName(), 0);
        end("", 0);
        return std::move(out_);
    }

    std::string one(const Setting& s)
    {
        named(s, s.getName() ? s.getName() : "name", 0);
        return std::move(out_);
    }

private:
    const std::vector<Remark>* remarksOf(const std::map<std::string, std::vector<Remark>>& map,
                                         const std::string& path) const
    {
        const auto found = map.find(path);
        return found == map.end() ? nullptr : &found->second;
    }

    // Comments on lines of their own.
    void lines(const std::vector<Remark>& remarks, int depth)
    {
        for (const Remark& r : remarks) {
            if (r.blankBefore) out_ += util::EOL;
            indent(out_, depth);
            text(r.text);
            out_ += util::EOL;
        }
    }

    void text(const std::string& comment)
    {
        for (char c : comment) {
            if (c == '\n') out_ += util::EOL;
            else out_ += c;
        }
    }

    void before(const std::string& path, int depth)
    {
        if (!remarks_) return;
        if (const auto* r = remarksOf(remarks_->before, path)) lines(*r, depth);
    }

    // Ends the line of the setting at path, after its comments.
    void after(const std::string& path)
    {
        if (remarks_) {
            if (const auto* r = remarksOf(remarks_->after, path)) {
                for (const Remark& remark : *r) {
                    out_ += ' ';
                    text(remark.text);
                }
            }
        }
        out_ += util::EOL;
    }

    // The comments before the end of the group or list at path, whose
    // contents stand at depth.
    void end(const std::string& path, int depth)
    {
        if (!remarks_) return;
        if (const auto* r = remarksOf(remarks_->end, path)) lines(*r, depth);
    }

    // A name as the file gave it, where the tree holds a stand-in.
    const std::string& written(const std::string& name) const
    {
        if (!remarks_ || !remarks_->longNames || remarks_->longNames->empty()) return name;
        const std::size_t index = standInIndex(name.c_str());
        return index < remarks_->longNames->size() ? (*remarks_->longNames)[index] : name;
    }

    bool hasEnd(const std::string& path) const { return remarks_ && remarksOf(remarks_->end, path); }

    static std::string child(const std::string& path, const std::string& name)
    {
        return path.empty() ? name : path + "." + name;
    }

    void named(const Setting& s, const std::string& name, int depth)
    {
        // The path is built as the scan of a file builds it.
        const std::string path = child(path_, name);
        before(path, depth);
        indent(out_, depth);
        out_ += written(name);
        if (s.isGroup()) {
            out_ += " :";
            out_ += util::EOL;
            indent(out_, depth);
        } else {
            out_ += " = ";
        }
        value(s, path, depth);
        out_ += ";";
        after(path);
    }

    // The value of a setting, without its name; a group or list spreads over
    // lines indented below depth.
    void value(const Setting& s, const std::string& path, int depth)
    {
        switch (s.getType()) {
        case Setting::TypeGroup: {
            out_ += "{";
            out_ += util::EOL;
            const std::string outer = path_;
            path_ = path;
            for (int i = 0; i < s.getLength(); ++i) named(s[i], s[i].getName(), depth + 1);
            path_ = outer;
            end(path, depth + 1);
            indent(out_, depth);
            out_ += "}";
            break;
        }
        case Setting::TypeList:
            if (s.getLength() == 0 && !hasEnd(path)) {
                out_ += "( )";
                break;
            }
            out_ += "(";
            out_ += util::EOL;
            for (int i = 0; i < s.getLength(); ++i) {
                const std::string element = path + ".[" + std::to_string(i) + "]";
                before(element, depth + 1);
                indent(out_, depth + 1);
                value(s[i], element, depth + 1);
                if (i + 1 < s.getLength()) out_ += ",";
                after(element);
            }
            end(path, depth + 1);
            indent(out_, depth);
            out_ += ")";
            break;
        case Setting::TypeArray:
            out_ += "[ ";
            for (int i = 0; i < s.getLength(); ++i) {
                if (i) out_ += ", ";
                value(s[i], path, depth + 1);
            }
            out_ += " ]";
            break;
        case Setting::TypeInt: out_ += std::to_string(static_cast<int>(s)); break;
        case Setting::TypeInt64: out_ += std::to_string(static_cast<long long>(s)) + "L"; break;
        case Setting::TypeFloat: out_ += floatText(s); break;
        case Setting::TypeString: out_ += stringText(s); break;
        case Setting::TypeBoolean: out_ += static_cast<bool>(s) ? "true" : "false"; break;
        default: break;
        }
    }

    const Remarks* remarks_;
    std::string out_;
    std::string path_; // of the group whose settings are being written
};

// Where a text longer than most characters is cut: at most characters,
// back to the start of a UTF-8 character; the text's length when it is not.
std::size_t cutOf(const std::string& text, std::size_t most)
{
    if (text.size() <= most) return text.size();
    std::size_t cut = most;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return cut;
}

std::string lengthOf(const std::string& text) { return "... (" + std::to_string(text.size()) + " characters)"; }

} // namespace

std::size_t controlCharacterAt(const std::string& path, const char* text, std::size_t length)
{
    const bool description = path == "info";
    for (std::size_t i = 0; i < length; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (description && (c == '\n' || c == '\t')) continue;
        if (c < 0x20 || c == 0x7f) return i;
    }
    return std::string::npos;
}

void refuseControlCharacter(const std::string& path, const std::string& text)
{
    const std::size_t cut = cutOf(text, 200);
    throw Exception(7, "setting \"" + abridged(path) + "\" holds a control character: " + escaped(text, cut) +
                           (cut == text.size() ? "" : lengthOf(text)) +
                           "; a text may hold none (the description line breaks and tabs)");
}

std::string abridged(const std::string& text, std::size_t most)
{
    const std::size_t cut = cutOf(text, most);
    return cut == text.size() ? text : text.substr(0, cut) + lengthOf(text);
}

std::string escaped(const std::string& text, std::size_t length)
{
    std::string out = "\"";
    for (std::size_t i = 0; i < length; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        case '\f': out += "\\f"; break;
        default:
            if (c < 0x20 || c == 0x7f) {
                char code[5];
                std::snprintf(code, sizeof code, "\\x%02X", c);
                out += code;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    out += "\"";
    return out;
}

std::string quoted(const char* text)
{
    const std::string whole = text;
    const std::size_t cut = cutOf(whole, 200);
    const std::string out = escaped(whole, cut);
    return cut == whole.size() ? out : out + lengthOf(whole);
}

std::string configText(const Setting& root) { return Writer(nullptr).root(root); }

std::string configText(const Setting& root, const Remarks& remarks) { return Writer(&remarks).root(root); }

std::string settingText(const Setting& setting) { return Writer(nullptr).one(setting); }

} // namespace detail
} // namespace input
} // namespace thermo
