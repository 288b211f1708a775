#pragma once

#include "thermo/Species.h"

#include <string>

namespace thermo {
class DatabaseCache;
namespace nasa9 {

// A species read from (or written to) a file in NASA's 9-coefficient layout.
// A record is a first line (name and description), a second line (intervals,
// reference code, formula, phase, molecular weight, heat of formation) and
// three lines per interval, or one line for a species known at a single
// temperature.
class NASA9Species : public Species {
public:
    // From the first line of a record. With singleLine true the species is
    // complete at once with one empty single-temperature interval (the form
    // for species entered by hand or imported).
    NASA9Species(const std::string& line, bool reactantOnly, bool singleLine);
    NASA9Species(const NASA9Species& other);
    ~NASA9Species() override;

    static NASA9Species* create(const std::string& line, bool reactantOnly, bool singleLine)
    {
        return new NASA9Species(line, reactantOnly, singleLine);
    }

    bool isCompleted() const override { return intervalsToRead_ == 0; }
    bool isReactantOnly() const override { return reactantOnly_; }
    void writeTo(std::string& out, int sourceId) const override;
    // One JSON object: name, description, reference code, elements, phase,
    // molecular weight, heats and intervals with their coefficients.
    void writeToAsJSON(std::string& out, int sourceId) const override;

    // Reads the record's second line; runtime::Exception code 1 when the
    // line cannot be accepted (first count not in (0, 999999], an unknown
    // element, no formula, a field that is not a number).
    void loadHeader(const std::string& line);
    // Reads one interval line; runtime::Exception code 1 when it cannot be
    // accepted.
    void loadPolynomial(const std::string& line);

    bool isSingleLine() const { return singleLine_; }
    // -1 before the second line; then the intervals still to read.
    int getNumberOfIntervals() const { return intervalsToRead_; }

    // Takes over the intervals of a record that continues this species over
    // the adjoining temperature range.
    void appendIntervals(NASA9Species& continuation);

protected:
    // Five entries of 8 columns: symbol in 2, count in 6.
    void parseFormula(const std::string& field, ChemicalFormula& formula);

private:
    friend class thermo::DatabaseCache;

    // An empty species for the database cache to fill in.
    NASA9Species() : reactantOnly_(false), singleLine_(false) {}

    void writeFirstLine(std::string& out) const;
    void writeHeader(std::string& out) const;
    void writeIntervals(std::string& out) const;

    bool reactantOnly_;
    bool singleLine_;
    int intervalsToRead_ = -1;
};

} // namespace nasa9
} // namespace thermo
