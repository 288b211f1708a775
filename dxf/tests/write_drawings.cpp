// Writes the case matrix of chamber drawings into a directory, for the checks
// by an independent DXF reader (check_drawings.py):
//   {mm, in} x {full, half} x {dim, nodim} x {block, noblock} x {conical, parabolic, points}
// File names: <unit>_<contour>_<dimensions>_<block>_<nozzle>.dxf.
#include "cad/Chamber2Dxf.h"

#include "MocWall.h"

#include <cstdio>
#include <string>
#include <vector>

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
    testing_support::mocWall(Lc, Ln, Rt, Re, x, y);
    int failures = 0;
    for (int u = 0; u < 2; ++u)
        for (int c = 0; c < 2; ++c)
            for (int d = 0; d < 2; ++d)
                for (int b = 0; b < 2; ++b)
                    for (int n = 0; n < 3; ++n) {
                        std::string name = directory + "/" + units[u] + "_" + contours[c] + "_" + dims[d] + "_" +
                                           blocks[b] + "_" + nozzles[n] + ".dxf";
                        cad::Chamber2Dxf* drawing = cad::createChamber2Dxf(
                            name.c_str(), "Test engine", Lc + Ln, Re, c == 1, b == 0, d == 0, u == 0, false);
                        bool ok = false;
                        if (n == 0)
                            ok = drawing->draw(Lc, Ln, Rt, Rc, Re, thc, R2, R1, Rn, 15);
                        else if (n == 1)
                            ok = drawing->draw(Lc, Ln, Rt, Rc, Re, thc, R2, R1, Rn, 30, 8);
                        else
                            ok = drawing->draw(Lc, Ln, Rt, Rc, Re, thc, R2, R1, 0, 0, static_cast<int>(x.size()),
                                               x.data(), y.data());
                        cad::deleteChamber2Dxf(drawing);
                        if (!ok) {
                            std::fprintf(stderr, "could not draw %s\n", name.c_str());
                            ++failures;
                        }
                    }
    return failures == 0 ? 0 : 1;
}
