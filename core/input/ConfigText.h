#pragma once

#include <libconfig.h++>

#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace thermo {
namespace input {
namespace detail {

// The text of a configuration tree in libconfig's syntax. Unlike libconfig's
// own writer, which keeps 15 significant digits, every float is written with
// the shortest digits that read back as the same double, and always in a
// float's form (a decimal point or an exponent). A float that is not finite
// has no libconfig form and is refused with code 7.
std::string configText(const libconfig::Setting& root);

// A comment that a text carries, as written ("// ...", "# ...", "/* ... */"),
// each line end one line feed.
struct Remark {
    std::string text;
    bool blankBefore; // a blank line goes before it
};

// The comments of a text by the path of the setting each goes with (paths
// as "group.list.[2].name"): before the setting, after it on its line, or
// before the end of the group or list; the head comes before every setting.
struct Remarks {
    std::vector<Remark> head;
    std::map<std::string, std::vector<Remark>> before, after, end;
    // The names the tree holds under stand-ins ("**N"), written as given.
    const std::vector<std::string>* longNames = nullptr;
};

// The same text with the remarks in their places; remarks whose setting the
// tree lacks are left out.
std::string configText(const libconfig::Setting& root, const Remarks& remarks);

// The one rule for every text setting, which the reader and the writer
// both hold, so that a save never writes what the reader refuses: a text
// holds no control character (a byte below 0x20, or DEL), but the
// description ("info" at the top level, `path` as the scan writes it) may
// hold line breaks and tabs. The first such byte's place; npos when there
// is none.
std::size_t controlCharacterAt(const std::string& path, const char* text, std::size_t length);
// Throws code 7: the text setting at path holds a control character.
[[noreturn]] void refuseControlCharacter(const std::string& path, const std::string& text);

// One setting of a tree as a text of its own: "name = value;", with "name"
// standing for an element of a list or array, which has none.
std::string settingText(const libconfig::Setting& setting);

// The first `length` bytes of text as libconfig reads a string: in double
// quotes, with quotes, backslashes and control characters escaped ("\r",
// "\x1B"). The project writer writes texts so, whole.
std::string escaped(const std::string& text, std::size_t length);

// A text as libconfig writes a string: in double quotes, with quotes,
// backslashes and control characters escaped ("\r", "\x1B"), abridged as
// abridged() says. Messages show texts from a file so, so that a carriage
// return cannot hide what stands before it on a terminal.
std::string quoted(const char* text);

// A text from a file as a message shows it: a text longer than `most`
// characters (a name or a number a file may hold by the megabyte) is cut
// there, at a whole UTF-8 character, and said how long it is.
std::string abridged(const std::string& text, std::size_t most = 200);

} // namespace detail
} // namespace input
} // namespace thermo
