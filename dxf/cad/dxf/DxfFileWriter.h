#pragma once

#include "cad/dxf/DxfRecords.h"

#include <memory>
#include <string>
#include <vector>

namespace io {
class AtomicFile;
}

namespace cad {
namespace dxf {

// Writes an ASCII DXF drawing (database version AC1014) as a stream of
// group-code/value pairs, in exactly the order its operations are called.
// It keeps only the current drawing attributes, the registered dimension
// styles and the nesting bookkeeping of sections, tables and blocks; entities
// go to the file at once, so drawings of any size need constant memory.
//
// Every operation returns false, writing nothing, when it is refused. The file
// is written beside its target and renamed over it by close(): a drawing that
// could not be written completely leaves no file behind, and close() says so.
class DxfFileWriter {
public:
    // Section types.
    enum SECTION : unsigned long { HEADER = 1, TABLES = 4, BLOCKS = 8, ENTITIES = 16 };
    // Table types.
    enum TABLE : unsigned long {
        APPID = 1,
        BLOCK_RECORD = 2,
        DIMSTYLE = 4,
        LAYER = 8,
        LTYPE = 16,
        STYLE = 32,
        UCS = 64,
        VIEW = 128,
        VPORT = 256
    };

    DxfFileWriter();
    virtual ~DxfFileWriter();
    DxfFileWriter(const DxfFileWriter&) = delete;
    DxfFileWriter& operator=(const DxfFileWriter&) = delete;

    // Opens the file and writes the comment lines. False when no file could be
    // created there, or when a file is already open.
    bool create(const char* fileName, const char* title);
    // Writes the OBJECTS section and the end of file and puts the file in
    // place. False when no file was open or the file could not be written.
    bool close();
    // True while a file is open and everything so far reached it.
    bool isGood() const;
    // Drops the file being written; its target stays as it was.
    void discard();

    // One group pair, in any state.
    bool writeParameter(int code, const char* text);
    bool writeParameter(int code, const std::string& text) { return writeParameter(code, text.c_str()); }
    bool writeParameter(int code, double value);
    bool writeParameter(int code, int value);

    // Handles: one counter shared by every writer of the process.
    int getNextObjectId();
    bool writeObjectId();

    // Current drawing attributes.
    bool setCurrentColor(int color);
    bool setCurrentLayer(const char* layer, const char* linetype);
    bool setCurrentLinetype(const char* linetype);
    bool setCurrentTextStyle(const char* style);
    bool setCurrentDimStyle(const char* style);
    // The handle of the block record that owns the entities written from now
    // on (code 330); 0 writes no owner.
    bool setCurrentOwner(unsigned long handle);

    // Sections and tables.
    bool sectionBegin(unsigned long type);
    bool sectionEnd();
    bool tableTypeBegin(unsigned long type);
    bool tableTypeEnd();

    // Table records.
    bool addLayer(const char* name, int color, const char* linetype);
    bool addLinetype(const tag_DXFLTYPE* linetype);
    bool addTextStyle(const tag_DXFSTYLE* style);
    bool addDimStyle(const tag_DXFDIMSTYLE* style);
    bool writeStandardLTypes();

    // Header variables.
    bool writeHeaderVariable(const char* name, unsigned long code, const char* value);
    bool writeHeaderVariable(const char* name, unsigned long code, double value);
    bool writeHeaderVariable(const char* name, unsigned long code, int value);

    // Blocks.
    bool blockBegin(const char* name, const char* layer, double x, double y, char flags);
    bool blockEnd();

    // Entities: written into the ENTITIES section or into the open block.
    bool line(double x1, double y1, double z1, double x2, double y2, double z2);
    bool line(double x1, double y1, double x2, double y2);
    bool circle(double x, double y, double radius);
    bool arc(double x, double y, double radius, double startAngle, double endAngle, double thickness);
    bool ellipse(double x, double y, double majorX, double majorY, double ratio, double startParameter,
                 double endParameter);
    bool solid(const tag_REALPOINT& p0, const tag_REALPOINT& p1, const tag_REALPOINT& p2,
               const tag_REALPOINT& p3);
    bool solid(int count, const tag_REALPOINT* points);
    bool point(double x, double y, double thickness);
    bool text(const char* text, double x, double y, double alignX, double alignY, double height,
              unsigned long alignment, double rotation, double widthFactor, const char* style);
    bool text(const char* text, double x, double y, double height, double alignment, double widthFactor,
              const char* style);
    bool polyLine(const tag_DXFENTVERTEX* vertices, int count, double thickness, unsigned short flags,
                  double startWidth, double endWidth, unsigned meshM, unsigned meshN, double densityM,
                  double densityN, const tag_REALPOINT* extrusion);
    bool lwPolyLine(const tag_DXFENTVERTEX* vertices, int count, unsigned short flags);
    bool blockInsert(const char* block, double x, double y, double scaleX, double scaleY, double rotation);

    // Dimensions. `block` names the block that holds the dimension's drawn
    // geometry (lines, arrows, text) for readers that show dimensions as
    // drawn; the caller writes that block into the BLOCKS section.
    bool dimLinear(double x1, double y1, double x2, double y2, double lineX, double lineY, double textX,
                   double textY, double rotation, const char* text, const double* textRotation,
                   const char* block = nullptr);
    bool dimDiameter(double farX, double farY, double nearX, double nearY, double textX, double textY,
                     const char* text, const char* block = nullptr);
    bool dimDiameter(double cx, double cy, double radius, double angle, double textFactor, const char* text,
                     const char* block = nullptr);
    bool dimRadius(double arcX, double arcY, double cx, double cy, double textX, double textY,
                   const char* text, const char* block = nullptr);
    bool dimRadius2(double cx, double cy, double radius, double angle, double offset1, double offset2,
                    const char* text, const char* block = nullptr);
    bool dimAngular(double vertexX, double vertexY, double leg1X, double leg1Y, double leg2X, double leg2Y,
                    double arcX, double arcY, double textX, double textY, const char* text,
                    const char* block = nullptr);
    bool dimAngular(double line1StartX, double line1StartY, double line1EndX, double line1EndY,
                    double line2EndX, double line2EndY, double line2StartX, double line2StartY,
                    double arcX, double arcY, double textX, double textY, const char* text,
                    const char* block = nullptr);

private:
    bool createFile(const char* fileName, const char* title);
    bool closeFile();
    bool writeParamString(int code, const char* text);
    bool writeParamInteger(int code, long value);
    bool writeParamIntegerHEX(int code, unsigned long value);
    bool writeParamDouble(int code, double value);
    bool writeDimStyleData(const tag_DXFDIMSTYLE& style);

    bool canDrawEntity() const;
    bool isCurrentTable(unsigned long type) const;
    void writeLine(const char* text, std::size_t size);
    void writeCode(int code);
    void writeCommonHead(const char* entity, const char* subclass);
    void writeEntityHead(const char* entity);
    int entityColor() const;
    int dimensionColor() const;
    bool dimensionHead(int type, const char* text, const char* block);

    std::unique_ptr<io::AtomicFile> file_;
    std::string layer_;
    std::string linetype_;
    std::string textStyle_;
    std::string dimStyle_;
    int color_ = 0;
    unsigned long owner_ = 0;
    unsigned long writtenSections_ = 0;
    unsigned long currentSection_ = 0;
    bool blockOpen_ = false;
    unsigned long writtenTables_ = 0;
    unsigned long currentTable_ = 0;
    std::vector<tag_DXFDIMSTYLE> dimStyles_;
    // Where the value of "$HANDSEED" stands, so that close() can raise it
    // above every handle the file holds; -1 when the header has none.
    long handSeedPosition_ = -1;
    unsigned long handSeed_ = 0;
    // Set when a write failed or a number was not finite.
    bool failed_ = false;
    std::string buffer_;
};

} // namespace dxf
} // namespace cad
