#!/usr/bin/env python3
"""Reads every drawing of the case matrix with ezdxf, an independent DXF
reader, and checks that it loads, that its audit finds nothing to repair or
remove, and that the entities, layers, colours and key coordinates are the
expected ones.

    check_drawings.py <draftex_write_drawings program>
"""
import io
import math
import os
import subprocess
import sys
import tempfile

import ezdxf

# The chamber every case draws (millimetres, degrees); see write_drawings.cpp.
LC, LN, RT, RC, RE, THC, R2, R1, RN = 150.0, 100.0, 20.0, 50.0, 60.0, 30.0, 40.0, 30.0, 8.0
CONE, TN, TE = 15.0, 30.0, 8.0
# The method-of-characteristics nozzle: its point count, length and exit
# radius, as write_drawings reports them in moc.txt.
MOC = {"points": 0, "Le": 0.0, "Re": 0.0}

# Hand values of the contour (millimetres).
XA, YA, XB, YB, XK = 135.0, 24.019238, 99.282032, 44.641016, 79.282032

failures = []


def check(condition, case, what):
    if not condition:
        failures.append(f"{case}: {what}")


def close(a, b, scale):
    return math.isclose(a, b * scale, rel_tol=1e-6, abs_tol=1e-5)


def point_is(p, x, y, scale):
    return close(p[0], x, scale) and close(p[1], y, scale)


def expected_contour(nozzle, full, dimensions):
    """Contour entity kinds in drawing order, mirrors included."""
    step = 2 if full else 1
    kinds = ["LINE", "ARC", "LINE", "ARC"]
    if nozzle == "conical":
        kinds += ["ARC", "LINE"]
    elif nozzle == "parabolic":
        kinds += ["ARC", "SPLINE"]
    else:
        kinds += ["POLYLINE"]
    return [k for k in kinds for _ in range(step)]


def expected_dimensions(nozzle):
    # chamber: two diameters, three lengths, R2, R1, the convergent angle
    chamber = 8
    # the wall given by points from the throat (no arc Rn, so no Rn and no
    # wall angle where it ends): the exit's diameter and angle
    return chamber + {"conical": 3, "parabolic": 4, "points": 2}[nozzle]


def check_case(path, case):
    unit, contour, dims, block, nozzle = case.split("_")
    metric, full, dimensions, as_block = unit == "mm", contour == "full", dims == "dim", block == "block"
    scale = 1.0 if metric else 1.0 / 25.4

    doc = ezdxf.readfile(path)
    auditor = doc.audit()
    check(not auditor.errors, case, "audit errors: " + "; ".join(e.message for e in auditor.errors))
    check(not auditor.fixes, case, "audit fixes: " + "; ".join(e.message for e in auditor.fixes))

    # Everything the file refers to is there: the reader can write it again.
    try:
        doc.write(io.StringIO())
    except Exception as error:  # noqa: BLE001 - any failure is a finding
        check(False, case, f"the reader cannot write the drawing again: {error}")

    check(doc.header.get("$INSUNITS") == (4 if metric else 1), case, "$INSUNITS")
    check(doc.header.get("$MEASUREMENT") == (1 if metric else 0), case, "$MEASUREMENT")

    layers = {layer.dxf.name: layer for layer in doc.layers}
    check("0" in layers and layers["0"].color == 1, case, "layer 0 with colour 1")
    check(("Dimensions" in layers) == dimensions, case, "layer Dimensions present only with dimensions")
    if dimensions and "Dimensions" in layers:
        check(layers["Dimensions"].color == 5, case, "layer Dimensions colour 5")

    # The nozzle's length and exit radius.
    Ln, Re = (MOC["Le"], MOC["Re"]) if nozzle == "points" else (LN, RE)

    msp = doc.modelspace()
    if as_block:
        inserts = list(msp)
        check(len(inserts) == 1 and inserts[0].dxftype() == "INSERT", case, "one INSERT in model space")
        insert = inserts[0]
        check(insert.dxf.name == "CHAMBER_COUNTOR", case, "INSERT of CHAMBER_COUNTOR")
        check(tuple(insert.dxf.insert)[:2] == (0.0, 0.0), case, "INSERT at the origin")
        check(insert.dxf.xscale == 1.0 and insert.dxf.yscale == 1.0, case, "INSERT scales 1")
        container = list(doc.blocks.get("CHAMBER_COUNTOR"))
    else:
        container = list(msp)

    contour = [e for e in container if e.dxf.layer == "0" and e.dxftype() != "LINE" or
               (e.dxftype() == "LINE" and e.dxf.color != 3)]
    contour = [e for e in contour if e.dxftype() in ("LINE", "ARC", "SPLINE", "POLYLINE")]
    kinds = [e.dxftype() for e in contour]
    check(kinds == expected_contour(nozzle, full, dimensions), case, f"contour entities {kinds}")
    for e in contour:
        check(e.dxf.layer == "0", case, f"{e.dxftype()} on layer 0")
        if e.dxftype() != "SPLINE":
            check(e.dxf.color == 256, case, f"{e.dxftype()} colour by layer")

    # Key coordinates: cylinder, blend, cone, throat arc, nozzle exit.
    if len(kinds) == len(expected_contour(nozzle, full, dimensions)):
        step = 2 if full else 1
        first = contour[0]
        check(point_is(first.dxf.start, 0, RC, scale) and point_is(first.dxf.end, XK, RC, scale), case,
              "cylinder line (0, Rc) to (xK, Rc)")
        blend = contour[step]
        check(point_is(blend.dxf.center, XK, RC - R2, scale) and close(blend.dxf.radius, R2, scale), case,
              "blend arc")
        cone = contour[2 * step]
        check(point_is(cone.dxf.start, XB, YB, scale) and point_is(cone.dxf.end, XA, YA, scale), case, "cone line")
        throat = contour[3 * step]
        check(point_is(throat.dxf.center, LC, RT + R1, scale) and
              math.isclose(throat.dxf.start_angle, 240.0) and math.isclose(throat.dxf.end_angle, 270.0), case,
              "throat upstream arc")
        if full:
            mirror = contour[1]
            check(point_is(mirror.dxf.start, 0, -RC, scale) and point_is(mirror.dxf.end, XK, -RC, scale), case,
                  "mirrored cylinder line")
        wall = contour[-step]
        L = LC + Ln
        if nozzle == "conical":
            check(point_is(wall.dxf.end, L, RE, scale), case, "cone ends at the exit")
            a = math.radians(CONE)
            check(point_is(wall.dxf.start, LC + RN * math.sin(a), RT + RN * (1 - math.cos(a)), scale), case,
                  "cone starts at N")
        elif nozzle == "parabolic":
            cps = [tuple(p)[:2] for p in wall.control_points]
            check(len(cps) == 3, case, "parabola has three control points")
            if len(cps) == 3:
                check(point_is(cps[0], 154.0, 21.071797, scale), case, "parabola starts at N")
                check(point_is(cps[1], 212.231991, 54.692053, scale), case, "parabola control point Q")
                check(point_is(cps[2], 250.0, 60.0, scale), case, "parabola ends at the exit")
        else:
            vertices = [tuple(v.dxf.location)[:2] for v in wall.vertices]
            check(len(vertices) == MOC["points"], case, f"polyline of {MOC['points']} vertices")
            check(point_is(vertices[0], LC, RT, scale), case, "polyline starts at the throat")
            check(point_is(vertices[-1], L, Re, scale), case, "polyline ends at the exit")
            check(all(b[0] > a[0] for a, b in zip(vertices, vertices[1:])), case,
                  "wall points run downstream, none repeated")
            if full:
                mirrored = [tuple(v.dxf.location)[:2] for v in contour[-1].vertices]
                check(point_is(mirrored[-1], L, -Re, scale), case, "mirrored polyline ends below the axis")

    centre = [e for e in container if e.dxftype() == "LINE" and e.dxf.color == 3]
    check(len(centre) == 1, case, "one centre line")
    if centre:
        check(centre[0].dxf.linetype == "CENTER2", case, "centre line CENTER2")
        check(point_is(centre[0].dxf.end, LC + Ln, 0, scale), case, "centre line to the exit")

    dimensions_found = [e for e in container if e.dxftype() == "DIMENSION"]
    texts = [e for e in container if e.dxftype() == "TEXT"]
    if dimensions:
        check(len(dimensions_found) == expected_dimensions(nozzle), case,
              f"{len(dimensions_found)} dimensions")
        for d in dimensions_found:
            check(d.dxf.layer == "Dimensions", case, "dimension on layer Dimensions")
            check(d.dxf.color == (256 if as_block else 5), case, f"dimension colour {d.dxf.color}")
            geometry = doc.blocks.get(d.dxf.geometry)
            check(geometry is not None and len(geometry) > 0, case, "dimension geometry block with content")
        # Readers that take the angle between the two lines' directions (not
        # the arc location) must see the angle itself, not its supplement.
        wall = {"conical": CONE, "parabolic": TN}.get(nozzle)
        expected_angles = sorted([THC] + ([wall] if wall else []))
        angles = []
        for d in dimensions_found:
            if d.dimtype & 7 == 2:
                l1 = (d.dxf.defpoint3[0] - d.dxf.defpoint2[0], d.dxf.defpoint3[1] - d.dxf.defpoint2[1])
                l2 = (d.dxf.defpoint[0] - d.dxf.defpoint4[0], d.dxf.defpoint[1] - d.dxf.defpoint4[1])
                cosine = (l1[0] * l2[0] + l1[1] * l2[1]) / (math.hypot(*l1) * math.hypot(*l2))
                angles.append(math.degrees(math.acos(max(-1.0, min(1.0, cosine)))))
        check(len(angles) == len(expected_angles) and
              all(math.isclose(a, b, abs_tol=1e-3) for a, b in zip(sorted(angles), expected_angles)), case,
              f"angles between the dimension lines {angles}")
        chamber_text = "D100.0000" if full else "R50.0000"
        if not metric:
            chamber_text = "D3.9370" if full else "R1.9685"
        check(any(d.dxf.text == chamber_text for d in dimensions_found), case, f"chamber dimension {chamber_text}")
        # The throat diameter stands in the throat plane: its extension lines
        # have no length and run through neither the chamber nor the nozzle.
        throat_text = "D40.0000" if full else "R20.0000"
        if not metric:
            throat_text = "D1.5748" if full else "R0.7874"
        throat = [d for d in dimensions_found if d.dxf.text == throat_text]
        check(len(throat) == 1, case, f"one throat dimension {throat_text}")
        for d in throat:
            check(all(close(p[0], LC, scale) for p in (d.dxf.defpoint, d.dxf.defpoint2, d.dxf.defpoint3)), case,
                  "throat dimension at the throat")
        check(len(texts) == 1 and texts[0].dxf.text == "Test engine", case, "title text")
        if texts:
            y = -50.0 if not full else -Re - 50.0
            check(close(texts[0].dxf.insert[1], y, scale), case, "title position")
            check(texts[0].dxf.layer == "Dimensions", case, "title on layer Dimensions")
    else:
        check(not dimensions_found and not texts, case, "no dimensions, no title")


def main():
    program = sys.argv[1]
    with tempfile.TemporaryDirectory() as directory:
        subprocess.run([program, directory], check=True)
        with open(os.path.join(directory, "moc.txt")) as moc:
            count, length, radius = moc.read().split()
            MOC.update(points=int(count), Le=float(length), Re=float(radius))
        check(MOC["points"] > 10 and MOC["Le"] > 0 and MOC["Re"] > RT, "moc", f"a nozzle to draw: {MOC}")
        names = sorted(n for n in os.listdir(directory) if n.endswith(".dxf"))
        print(f"method-of-characteristics nozzle: {MOC['points']} wall points, Le {MOC['Le']:.4f} mm, "
              f"Re {MOC['Re']:.4f} mm")
        if len(names) != 48:
            failures.append(f"{len(names)} drawings written, 48 expected")
        for name in names:
            check_case(os.path.join(directory, name), name[:-4])
    for failure in failures:
        print(failure)
    print(f"{len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
