#pragma once

#include <string>

namespace thermo {
namespace nasa9 {

// The name and description on the first line of a record.
//
// The file gives a name without blanks; the reader appends the suffixes that
// the description implies (" excited", the structure, " singlet", " triplet").
// Names that hold blanks of their own (imported species, " PROPEP") are
// written in double quotes, so that every name reads back as it was.
namespace recordName {

// Splits a first line into the name as written and the description.
void split(const std::string& line, std::string& written, std::string& description);
// The species name for a written name and its description.
std::string decorate(const std::string& written, const std::string& description);
// "(l)" or "liquid" after the first character of the name or the description.
bool isLiquid(const std::string& name, const std::string& description);
// The text to write for a name so that split and decorate give it back with
// this description.
std::string written(const std::string& name, const std::string& description);
// The first line of a record of this name and description, without its
// line end.
std::string firstLine(const std::string& name, const std::string& description);
// Why a record of this name and description would not read back with both
// as they are (a control character, a line end among them, is no part of
// a record's first line; blanks around a description are not kept; a
// first line the reader takes for a comment or a keyword is no record);
// empty when it reads back.
std::string unreadable(const std::string& name, const std::string& description);

} // namespace recordName
} // namespace nasa9
} // namespace thermo
