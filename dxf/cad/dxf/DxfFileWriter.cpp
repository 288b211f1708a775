/*
 * Turns drawing calls into the lines of a DXF file and keeps their nesting valid. Each pair passes
 * through writeCode and writeLine to the open file, one line for the code and one for the value.
 * Bit masks record which section and table is open and which are finished; the begin, end and add
 * methods consult them before writing. Write errors do not interrupt a caller: they set failed_,
 * which isGood and the final close report. Closing adds the fixed OBJECTS section, raises the
 * handle seed in the header and only then commits the file.
 */
#include "cad/dxf/DxfFileWriter.h"

#include "cad/dxf/DxfText.h"
#include "io/AtomicFile.h"

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace cad {
namespace dxf {
namespace {

// One handle counter for the whole process: a second drawing continues where
// the first stopped, so handles never repeat between files of one run.
std::atomic<unsigned long> handleCounter{0x100};

constexpr const char* eol = "\r\n";

// Only a single known section bit has a name. A combination such as 12 gives null, which
// sectionBegin refuses, so the masks hold real sections only.
const char* sectionName(unsigned long type)
{
    switch (type) {
    case DxfFileWriter::HEADER: return "HEADER";
    case DxfFileWriter::TABLES: return "TABLES";
    case DxfFileWriter::BLOCKS: return "BLOCKS";
    case DxfFileWriter::ENTITIES: return "ENTITIES";
    default: return nullptr;
    }
}

// Null for anything but one single table bit, as with sectionName; tableTypeBegin depends on it.
const char* tableName(unsigned long type)
{
    switch (type) {
    case DxfFileWriter::APPID: return "APPID";
    case DxfFileWriter::BLOCK_RECORD: return "BLOCK_RECORD";
    case DxfFileWriter::DIMSTYLE: return "DIMSTYLE";
    case DxfFileWriter::LAYER: return "LAYER";
    case DxfFileWriter::LTYPE: return "LTYPE";
    case DxfFileWriter::STYLE: return "STYLE";
    case DxfFileWriter::UCS: return "UCS";
    case DxfFileWriter::VIEW: return "VIEW";
    case DxfFileWriter::VPORT: return "VPORT";
    default: return nullptr;
    }
}

// The OBJECTS section: the root dictionary with the group, multiline-style,
// plot-settings and plot-style-name dictionaries, and the objects they name.
// Every handle referred to here (and the plot style "F" of each layer) is
// written here too.
struct FixedPair {
    int code;
    const char* value;
};
// The handles are fixed hexadecimal strings up to 19, well below the first one the counter hands
// out, 101, so they cannot collide with generated handles. Changing one means changing each 330,
// 340 and 350 that refers to it, and for "F" also pair 390 in addLayer.
constexpr FixedPair objectsSection[] = {
    {0, "SECTION"}, {2, "OBJECTS"},
    {0, "DICTIONARY"}, {5, "C"}, {100, "AcDbDictionary"}, {280, "0"}, {281, "1"},
    {3, "ACAD_GROUP"}, {350, "D"}, {3, "ACAD_MLINESTYLE"}, {350, "17"},
    {3, "ACAD_PLOTSETTINGS"}, {350, "19"}, {3, "ACAD_PLOTSTYLENAME"}, {350, "E"},
    {0, "DICTIONARY"}, {5, "D"}, {330, "C"}, {100, "AcDbDictionary"}, {280, "0"}, {281, "1"},
    {0, "ACDBDICTIONARYWDFLT"}, {5, "E"}, {330, "C"}, {100, "AcDbDictionary"}, {281, "1"},
    {3, "Normal"}, {350, "F"}, {100, "AcDbDictionaryWithDefault"}, {340, "F"},
    {0, "ACDBPLACEHOLDER"}, {5, "F"}, {330, "E"}, {100, "AcDbPlaceHolder"},
    {0, "DICTIONARY"}, {5, "17"}, {330, "C"}, {100, "AcDbDictionary"}, {280, "0"}, {281, "1"},
    {3, "Standard"}, {350, "18"},
    {0, "MLINESTYLE"}, {5, "18"}, {330, "17"}, {100, "AcDbMlineStyle"}, {2, "STANDARD"}, {70, "0"}, {3, ""},
    {62, "256"}, {51, "90.0"}, {52, "90.0"}, {71, "2"}, {49, "0.5"}, {62, "256"}, {6, "BYLAYER"},
    {49, "-0.5"}, {62, "256"}, {6, "BYLAYER"},
    {0, "DICTIONARY"}, {5, "19"}, {330, "C"}, {100, "AcDbDictionary"}, {280, "0"}, {281, "1"},
    {0, "ENDSEC"},
};

// Width of the "$HANDSEED" value: eight hexadecimal digits hold any handle.
constexpr int handSeedWidth = 8;

} // namespace

DxfFileWriter::DxfFileWriter() = default;

// A writer that goes out of scope with a file open still finishes and commits it, and the result
// is lost. Call discard() first to abandon a drawing, or close() to learn whether it succeeded.
DxfFileWriter::~DxfFileWriter()
{
    closeFile();
}

bool DxfFileWriter::create(const char* fileName, const char* title)
{
    return createFile(fileName, title);
}

bool DxfFileWriter::close()
{
    return closeFile();
}

bool DxfFileWriter::isGood() const
{
    return file_ && file_->isOpen() && !failed_;
}

void DxfFileWriter::discard()
{
    // Destroys the file object without a commit. Afterwards create() may be called again.
    file_.reset();
}

bool DxfFileWriter::createFile(const char* fileName, const char* title)
{
    // A second file while one is open would leave the first unfinished.
    if (file_) return false;
    // Everything left from an earlier drawing is cleared before the name is checked, so even a
    // refused empty name resets the attributes and the registered dimension styles. The handle
    // counter is deliberately not among them.
    layer_ = "0";
    linetype_.clear();
    textStyle_.clear();
    dimStyle_ = "ClosedFilled";
    color_ = 256;
    owner_ = 0;
    writtenSections_ = currentSection_ = 0;
    writtenTables_ = currentTable_ = 0;
    blockOpen_ = false;
    dimStyles_.clear();
    handSeedPosition_ = -1;
    handSeed_ = 0;
    failed_ = false;
    if (!fileName || !*fileName) return false;
    file_ = std::make_unique<io::AtomicFile>(fileName);
    if (!file_->isOpen()) {
        // An object that failed to open must go, or the test at the top would refuse every later
        // create().
        file_.reset();
        return false;
    }
    writeParamString(999, "Created from Zorvan - Tool for Zorvan Suite");
    writeParamString(999, "https://zorvan.vellmar-labs.example");
    // A value has to fit on one line, since a reader counts lines in pairs; a title with a line
    // break is left out whole.
    if (title && !std::strchr(title, '\n') && !std::strchr(title, '\r')) writeParamString(999, title);
    // If the comment lines could not be written this is false while file_ is still set, so close()
    // or discard() has to come before another create().
    return isGood();
}

bool DxfFileWriter::closeFile()
{
    if (!file_) return false;
    // Written without dxfTextValue, because these constants are already in file form. The section
    // also bypasses sectionBegin and its masks.
    for (const FixedPair& pair : objectsSection) {
        writeCode(pair.code);
        writeLine(pair.value, std::strlen(pair.value));
    }
    writeParamString(0, "EOF");
    // Raise the handle seed above every handle this file holds.
    if (handSeedPosition_ >= 0 && !failed_) {
        // The counter holds the last handle given out, so the seed is one more: at 1A3 the header
        // gets 000001A4. The counter is shared, so the seed may be higher than this file needs,
        // which does no harm. A larger seed supplied by the caller is kept.
        unsigned long seed = handleCounter.load() + 1;
        if (handSeed_ > seed) seed = handSeed_;
        char value[32];
        std::snprintf(value, sizeof value, "%0*lX", handSeedWidth, seed);
        std::FILE* stream = file_->handle();
        // Remembered so that the stream is back at the end of the file before the commit.
        long end = std::ftell(stream);
        // The order of the tests matters: nothing is overwritten unless the seed has exactly eight
        // digits. A longer one would run into the line end after the old value, so the drawing
        // fails instead.
        if (std::strlen(value) != static_cast<std::size_t>(handSeedWidth) || end < 0 ||
            std::fseek(stream, handSeedPosition_, SEEK_SET) != 0 ||
            std::fwrite(value, 1, handSeedWidth, stream) != static_cast<std::size_t>(handSeedWidth) ||
            std::fseek(stream, end, SEEK_SET) != 0)
            failed_ = true;
    }
    // After any failure the commit is not even tried. file_ is released in both cases, so the
    // writer can be used for another drawing.
    bool ok = !failed_ && file_->commit();
    file_.reset();
    return ok;
}

// ---------------------------------------------------------------- pairs

void DxfFileWriter::writeLine(const char* text, std::size_t size)
{
    // Without an open file the line is dropped and failed_ stays unchanged.
    if (!file_) return;
    // The member buffer keeps its capacity between calls, which saves an allocation for nearly
    // every line of a large drawing.
    buffer_.assign(text, size);
    buffer_ += eol;
    // Once set, the flag stays until the next create(), so one lost line in the middle is enough
    // to fail the drawing.
    if (!file_->write(buffer_)) failed_ = true;
}

void DxfFileWriter::writeCode(int code)
{
    char text[16];
    // Codes are right-aligned to three places, the usual DXF layout: 0 becomes two blanks and a 0,
    // 62 one blank and 62, and 100 fills the field.
    int n = std::snprintf(text, sizeof text, "%3d", code);
    writeLine(text, static_cast<std::size_t>(n));
}

// The result is true even if the write failed; failed_ carries the error.
bool DxfFileWriter::writeParamString(int code, const char* text)
{
    writeCode(code);
    std::string value = dxfTextValue(text);
    writeLine(value.data(), value.size());
    return true;
}

bool DxfFileWriter::writeParamInteger(int code, long value)
{
    writeCode(code);
    char text[32];
    int n = std::snprintf(text, sizeof text, "%ld", value);
    writeLine(text, static_cast<std::size_t>(n));
    return true;
}

bool DxfFileWriter::writeParamIntegerHEX(int code, unsigned long value)
{
    writeCode(code);
    char text[32];
    // Handles are upper-case hexadecimal without a prefix: 257 is written as 101.
    int n = std::snprintf(text, sizeof text, "%lX", value);
    writeLine(text, static_cast<std::size_t>(n));
    return true;
}

bool DxfFileWriter::writeParamDouble(int code, double value)
{
    // A number that is not finite makes a file no reader can take: the pair
    // is written, but the drawing is marked failed and close() will say so.
    if (!std::isfinite(value)) failed_ = true;
    writeCode(code);
    std::string text = dxfDouble(value);
    writeLine(text.data(), text.size());
    // The entity and record methods ignore this result and still return true, so their callers
    // learn of a bad number only through isGood or close().
    return std::isfinite(value);
}

bool DxfFileWriter::writeParameter(int code, const char* text)
{
    return writeParamString(code, text);
}

bool DxfFileWriter::writeParameter(int code, double value)
{
    return writeParamDouble(code, value);
}

bool DxfFileWriter::writeParameter(int code, int value)
{
    return writeParamInteger(code, value);
}

// -------------------------------------------------------------- handles

int DxfFileWriter::getNextObjectId()
{
    // The increment is atomic, so writers on different threads get different handles. It comes
    // before the read, which makes the first handle 101 hexadecimal, and a number taken but not
    // written simply leaves a gap.
    return static_cast<int>(++handleCounter);
}

bool DxfFileWriter::writeObjectId()
{
    return writeParamIntegerHEX(5, static_cast<unsigned long>(getNextObjectId()));
}

// -------------------------------------------------- current attributes

bool DxfFileWriter::setCurrentColor(int color)
{
    // Stored unchecked; entityColor replaces values outside 1 to 255 when an entity is written.
    color_ = color;
    return true;
}

bool DxfFileWriter::setCurrentOwner(unsigned long handle)
{
    owner_ = handle;
    return true;
}

bool DxfFileWriter::setCurrentLayer(const char* layer, const char* linetype)
{
    // A null layer leaves both attributes as they were. A null linetype, by contrast, clears the
    // previous one instead of keeping it, so set a special line type after the layer.
    if (!layer) return false;
    layer_ = layer;
    linetype_ = linetype ? linetype : "";
    return true;
}

bool DxfFileWriter::setCurrentLinetype(const char* linetype)
{
    linetype_ = linetype ? linetype : "";
    return true;
}

bool DxfFileWriter::setCurrentTextStyle(const char* style)
{
    textStyle_ = style ? style : "";
    return true;
}

bool DxfFileWriter::setCurrentDimStyle(const char* style)
{
    if (!style) return false;
    // Only styles added since create() are accepted, so the DIMSTYLE table has to be written
    // before a style is chosen. An unknown name leaves the current style in place.
    for (const tag_DXFDIMSTYLE& registered : dimStyles_) {
        if (registered.name == style) {
            dimStyle_ = style;
            return true;
        }
    }
    return false;
}

// ------------------------------------------------------------- sections

bool DxfFileWriter::sectionBegin(unsigned long type)
{
    const char* name = sectionName(type);
    // One section at a time, and each at most once per file. The type enters writtenSections_ only
    // when sectionEnd closes it.
    if (currentSection_ != 0 || !name || (writtenSections_ & type)) return false;
    currentSection_ = type;
    writeParamString(0, "SECTION");
    writeParamString(2, name);
    return true;
}

bool DxfFileWriter::sectionEnd()
{
    // An open table or block would be cut off by the end of its section.
    if (currentSection_ == 0 || currentTable_ != 0 || blockOpen_) return false;
    writeParamString(0, "ENDSEC");
    writtenSections_ |= currentSection_;
    currentSection_ = 0;
    return true;
}

bool DxfFileWriter::tableTypeBegin(unsigned long type)
{
    // Outside TABLES the call returns true but writes and opens nothing, so true alone does not
    // mean that a table is open; the add methods will still refuse.
    if (currentSection_ != TABLES) return true;
    const char* name = tableName(type);
    if (currentTable_ != 0 || !name || (writtenTables_ & type)) return false;
    currentTable_ = type;
    writeParamString(0, "TABLE");
    writeParamString(2, name);
    // These two tables have fixed handles, 9 and A, below the range of the counter. Decimal 9
    // reads the same in hexadecimal; a value from 10 up would need writeParamIntegerHEX.
    if (type == APPID)
        writeParamInteger(5, 9);
    else if (type == DIMSTYLE)
        writeParamString(5, "A");
    else
        writeObjectId();
    writeParamString(100, "AcDbSymbolTable");
    return true;
}

bool DxfFileWriter::tableTypeEnd()
{
    // Has to come before sectionEnd, which refuses while a table is open.
    if (currentTable_ == 0) return false;
    writeParamString(0, "ENDTAB");
    writtenTables_ |= currentTable_;
    currentTable_ = 0;
    return true;
}

bool DxfFileWriter::isCurrentTable(unsigned long type) const
{
    return currentSection_ == TABLES && currentTable_ == type;
}

// -------------------------------------------------------- table records

bool DxfFileWriter::addLayer(const char* name, int color, const char* linetype)
{
    if (!isCurrentTable(LAYER)) return false;
    writeParamString(0, "LAYER");
    writeObjectId();
    writeParamString(100, "AcDbSymbolTableRecord");
    writeParamString(100, "AcDbLayerTableRecord");
    writeParamString(2, name ? name : "0");
    writeParamInteger(70, 0);
    writeParamInteger(62, color);
    writeParamString(6, linetype ? linetype : "");
    // Refers to the plot style placeholder that closeFile writes with handle F.
    writeParamString(390, "F");
    return true;
}

bool DxfFileWriter::addLinetype(const tag_DXFLTYPE* linetype)
{
    if (!isCurrentTable(LTYPE) || !linetype) return false;
    // Checked before the first pair, so the loop stays inside the elements array and a refused
    // line type leaves no partial record.
    if (linetype->elementCount < 0 || linetype->elementCount > tag_DXFLTYPE::maxElements) return false;
    writeParamString(0, "LTYPE");
    writeObjectId();
    writeParamString(100, "AcDbSymbolTableRecord");
    writeParamString(100, "AcDbLinetypeTableRecord");
    writeParamString(2, linetype->name.c_str());
    writeParamInteger(70, linetype->flags);
    writeParamString(3, linetype->description.c_str());
    // DXF fixes this alignment code at 65, the character code of "A".
    writeParamInteger(72, 65);
    writeParamInteger(73, linetype->elementCount);
    writeParamDouble(40, linetype->totalPatternLength);
    // Positive elements are dashes and negative ones gaps; the 74 after each says that it carries
    // no shape or text. The total length above is not derived from them: for 0.5 and -0.25 the
    // caller has to supply 0.75.
    for (int i = 0; i < linetype->elementCount; ++i) {
        writeParamDouble(49, linetype->elements[i]);
        writeParamInteger(74, 0);
    }
    return true;
}

bool DxfFileWriter::addTextStyle(const tag_DXFSTYLE* style)
{
    if (!isCurrentTable(STYLE) || !style) return false;
    writeParamString(0, "STYLE");
    writeObjectId();
    writeParamString(100, "AcDbSymbolTableRecord");
    writeParamString(100, "AcDbTextStyleTableRecord");
    writeParamString(2, style->name.c_str());
    writeParamString(3, style->primaryFontFilename.c_str());
    writeParamInteger(70, style->flags);
    writeParamInteger(71, style->textGenerationFlags);
    writeParamDouble(40, style->fixedTextHeight);
    writeParamDouble(41, style->widthFactor);
    writeParamDouble(42, style->lastHeightUsed);
    writeParamDouble(50, style->obliqueAngle);
    return true;
}

bool DxfFileWriter::addDimStyle(const tag_DXFDIMSTYLE* style)
{
    if (!isCurrentTable(DIMSTYLE) || !style) return false;
    // A copy is kept because setCurrentDimStyle and dimensionColor look styles up by name long
    // after the table is closed. The caller's record may go away after this call.
    dimStyles_.push_back(*style);
    return writeDimStyleData(*style);
}

bool DxfFileWriter::writeDimStyleData(const tag_DXFDIMSTYLE& style)
{
    writeParamString(0, "DIMSTYLE");
    // Each record its own handle: two styles sharing one would be one object
    // to a reader.
    writeParamIntegerHEX(105, static_cast<unsigned long>(getNextObjectId()));
    writeParamString(100, "AcDbSymbolTableRecord");
    writeParamString(100, "AcDbDimStyleTableRecord");
    writeParamInteger(70, 0);
    writeParamString(2, style.name.c_str());
    writeParamInteger(176, style.dimensionLineColor);
    writeParamDouble(46, style.dimensionLineExtension);
    writeParamInteger(177, style.extensionLineColor);
    writeParamDouble(44, style.extensionLineExtension);
    writeParamDouble(42, style.extensionLineOffset);
    writeParamString(6, style.arrowBlockName1.c_str());
    writeParamString(7, style.arrowBlockName2.c_str());
    writeParamDouble(41, style.arrowSize);
    writeParamInteger(340, style.textStyleHandle);
    writeParamInteger(178, style.textColor);
    writeParamDouble(140, style.textHeight);
    writeParamInteger(77, style.textVerticalPlacement);
    writeParamDouble(147, style.textGap);
    return true;
}

// ------------------------------------------------------ header variables

bool DxfFileWriter::writeHeaderVariable(const char* name, unsigned long code, const char* value)
{
    if (currentSection_ != HEADER || !name) return false;
    writeParamString(9, name);
    if (code == 5 && std::strcmp(name, "$HANDSEED") == 0) {
        // Written at full width, so that close() can raise it in place.
        unsigned long seed = value ? std::strtoul(value, nullptr, 16) : 0;
        char text[32];
        std::snprintf(text, sizeof text, "%0*lX", handSeedWidth, seed);
        writeCode(5);
        // Taken after the code line and before the value, so it points at the first digit. If
        // ftell fails the position is -1 and close() leaves the seed as written.
        if (file_ && file_->isOpen()) handSeedPosition_ = std::ftell(file_->handle());
        handSeed_ = seed;
        writeLine(text, std::strlen(text));
        return true;
    }
    return writeParamString(static_cast<int>(code), value);
}

bool DxfFileWriter::writeHeaderVariable(const char* name, unsigned long code, double value)
{
    if (currentSection_ != HEADER || !name) return false;
    writeParamString(9, name);
    return writeParamDouble(static_cast<int>(code), value);
}

bool DxfFileWriter::writeHeaderVariable(const char* name, unsigned long code, int value)
{
    if (currentSection_ != HEADER || !name) return false;
    writeParamString(9, name);
    return writeParamInteger(static_cast<int>(code), value);
}

// --------------------------------------------------------------- blocks

bool DxfFileWriter::blockBegin(const char* name, const char* layer, double x, double y, char flags)
{
    // Blocks do not nest, and a refused call leaves blockOpen_ alone. While it is set,
    // canDrawEntity lets entities into this section and sectionEnd refuses to close it.
    if (currentSection_ != BLOCKS || blockOpen_ || !name) return false;
    blockOpen_ = true;
    writeParamString(0, "BLOCK");
    writeObjectId();
    writeParamString(100, "AcDbEntity");
    writeParamString(8, layer ? layer : "0");
    writeParamString(100, "AcDbBlockBegin");
    writeParamString(2, name);
    writeParamInteger(70, flags);
    writeParamDouble(10, x);
    writeParamDouble(20, y);
    // DXF carries the block name twice, in 2 and in 3; both have to agree.
    writeParamString(3, name);
    return true;
}

bool DxfFileWriter::blockEnd()
{
    if (currentSection_ != BLOCKS || !blockOpen_) return false;
    // From here entities are refused again until the next blockBegin. The end mark is an entity of
    // its own, with its own handle, and goes on layer 0 whatever layer the block was begun on.
    blockOpen_ = false;
    writeParamString(0, "ENDBLK");
    writeObjectId();
    writeParamString(100, "AcDbEntity");
    writeParamString(8, "0");
    writeParamString(100, "AcDbBlockEnd");
    return true;
}

} // namespace dxf
} // namespace cad
