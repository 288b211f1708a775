#pragma once

namespace design {
namespace thermal {
class Nozzle;
}
} // namespace design

// Releases a held thermal model. It is defined apart from the page, since
// the thermal library's headers do not mix with Qt's keywords.
struct ThermalModelDeleter {
    void operator()(design::thermal::Nozzle* model) const;
};
