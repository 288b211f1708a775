#pragma once

#include "input/ChannelJacketDesign.h"
#include "input/CoolingSection.h"
#include "input/Embedded.h"
#include "input/FilmSlot.h"
#include "input/HeatTransferParameters.h"
#include "input/Node.h"
#include "input/Owned.h"
#include "input/RadiationCooling.h"
#include "input/SlotJacketDesign.h"
#include "input/TubularJacketDesign.h"

#include <cstddef>

namespace thermo {
namespace input {

// "chamberCooling": how the thrust chamber wall is cooled: the hot-gas heat
// transfer options, the cooling sections along the chamber and the film
// coolant slots. Sections are told apart by their dynamic type (one of
// RadiationCooling, SlotJacketDesign, TubularJacketDesign,
// ChannelJacketDesign). References handed out stay valid until their list is
// cleared or the record destroyed.
class ChamberCooling : public Node {
public:
    ChamberCooling();
    ChamberCooling(const ChamberCooling&) = default;
    ChamberCooling& operator=(const ChamberCooling&) = delete;

    const HeatTransferParameters& getHeatTransferParameters() const { return heatTransfer_; }
    HeatTransferParameters& getHeatTransferParameters() { return heatTransfer_; }

    std::size_t getSectionListSize() const { return sections_.size(); }
    // Section i; code 6 when i is not below the list size.
    const CoolingSection& getSection(std::size_t i) const;
    CoolingSection& getSection(std::size_t i);

    std::size_t getFilmSlotsListSize() const { return filmSlots_.size(); }
    // Film slot i; code 6 when i is not below the list size.
    const FilmSlot& getFilmSlot(std::size_t i) const;
    FilmSlot& getFilmSlot(std::size_t i);

    // Each appends a new default section of its kind and returns it.
    RadiationCooling& addRadiationCoolingSection();
    SlotJacketDesign& addSlotJacketSection();
    TubularJacketDesign& addTubularJacketSection();
    ChannelJacketDesign& addChannelJacketSection();
    FilmSlot& addFilmSlot();

    void clearSectionsList() { sections_.clear(); }
    void clearFilmSlotsList() { filmSlots_.clear(); }
    // Clears both lists; the heat transfer options stay.
    void reset();
    // Orders sections and film slots by their location in metres; elements
    // at one location keep their order.
    void sortSections();

    void validate() const override;
    // A section element holding no known section kind is skipped with a warning.
    void read(const libconfig::Setting& parent) override;
    // Sections and film slots are written in the order of their locations;
    // the lists themselves are left as they are.
    void write(libconfig::Setting& parent, bool all) override;

protected:
    ChamberCooling& operator=(ChamberCooling&&) = default;

private:
    Embedded<HeatTransferParameters> heatTransfer_;
    OwnedList<CoolingSection> sections_;
    OwnedList<FilmSlot> filmSlots_;
};

} // namespace input
} // namespace thermo
