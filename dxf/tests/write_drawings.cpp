// Writes the case matrix of chamber drawings into a directory, for the checks
// by an independent DXF reader (check_drawings.py):
//   {mm, in} x {full, half} x {dim, nodim} x {block, noblock} x {conical, parabolic, points}
// File names: <unit>_<contour>_<dimensions>_<block>_<nozzle>.dxf. The point
// form draws a method-of-characteristics nozzle of the nozzle library, as the
// chamber page does; "moc.txt" tells the checks its point count, length and
// exit radius (mm).
#include "cad/Chamber2Dxf.h"

#include "TovelTesting.h"
#include "design/Chamber.h"
#include "design/MocNozzle.h"

#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <vector>

namespace {

// A LOX/LH2 nozzle of exit area ratio 9 on a chamber of throat radius 20 mm
// and length 150 mm: the wall points from the throat (x from the injector
// face, mm), its length and its exit radius.
void mocWall(std::vector<double>& x, std::vector<double>& y, double& Le, double& Re)
{
    auto chamber = std::make_shared<design::Chamber>(&tovel_testing::loxLh2(), nullptr);
    chamber->setDt(0.040);
    chamber->setLc(0.150);
    chamber->calcGeometry(9, 0);
    design::MocNozzle nozzle(chamber);
    nozzle.calcGeometryAtFixedArea(9, 1.5, 0.4, 0.5);
    x.assign(201, 0.0);
    y.assign(201, 0.0);
    const int last = nozzle.getContour(true, 200, x.data(), y.data(), 0, true);
    x.resize(last + 1);
    y.resize(last + 1);
    Le = nozzle.getLe() * 1000;
    Re = nozzle.getR(1, false) * 1000;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <directory>\n", argv[0]);
        return 2;
    }
    const std::string directory = argv[1];
    const char* units[] = {"mm", "in"};
    const char* contours[] = {"full", "half"};
    const char* dims[] = {"dim", "nodim"};
    const char* blocks[] = {"block", "noblock"};
    const char* nozzles[] = {"conical", "parabolic", "points"};
    // One chamber for every case: Lc 150, Ln 100, Rt 20, Rc 50, Re 60, a
    // 30-degree convergence with R2 40 and R1 30, Rn 8.
    const double Lc = 150, Ln = 100, Rt = 20, Rc = 50, Re = 60, thc = 30, R2 = 40, R1 = 30, Rn = 8;
    std::vector<double> x, y;
    double mocLe = 0, mocRe = 0;
    try {
        mocWall(x, y, mocLe, mocRe);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "no method-of-characteristics nozzle: %s\n", e.what());
        return 1;
    }
    if (std::FILE* moc = std::fopen((directory + "/moc.txt").c_str(), "w")) {
        std::fprintf(moc, "%zu %.9f %.9f\n", x.size(), mocLe, mocRe);
        std::fclose(moc);
    }
    int failures = 0;
    for (int u = 0; u < 2; ++u)
        for (int c = 0; c < 2; ++c)
            for (int d = 0; d < 2; ++d)
                for (int b = 0; b < 2; ++b)
                    for (int n = 0; n < 3; ++n) {
                        std::string name = directory + "/" + units[u] + "_" + contours[c] + "_" + dims[d] + "_" +
                                           blocks[b] + "_" + nozzles[n] + ".dxf";
                        const bool moc = n == 2;
                        cad::Chamber2Dxf* drawing = cad::createChamber2Dxf(
                            name.c_str(), "Test engine", Lc + (moc ? mocLe : Ln), moc ? mocRe : Re, c == 1, b == 0,
                            d == 0, u == 0, false);
                        bool ok = false;
                        if (n == 0)
                            ok = drawing->draw(Lc, Ln, Rt, Rc, Re, thc, R2, R1, Rn, 15);
                        else if (n == 1)
                            ok = drawing->draw(Lc, Ln, Rt, Rc, Re, thc, R2, R1, Rn, 30, 8);
                        else
                            ok = drawing->draw(Lc, mocLe, Rt, Rc, mocRe, thc, R2, R1, 0, 0,
                                               static_cast<int>(x.size()), x.data(), y.data());
                        cad::deleteChamber2Dxf(drawing);
                        if (!ok) {
                            std::fprintf(stderr, "could not draw %s\n", name.c_str());
                            ++failures;
                        }
                    }
    return failures == 0 ? 0 : 1;
}
