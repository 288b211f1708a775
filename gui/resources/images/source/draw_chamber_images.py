#!/usr/bin/env python3
"""Draws the sketches of the chamber geometry page as SVG and turns them into
the PNG resources (through Qt's SVG image plugin, svg2png.cpp beside this
script; needs g++ and qtbase5-dev):

  chamber_sizing_11.png  conical nozzle, the design inputs (b, R1, R2, Rn, L*, Lc)
  chamber_sizing_12.png  conical nozzle, the sized dimensions (Dc, Dt, De, Lc, Le, Te)
  chamber_sizing_21.png  bell nozzle, the design inputs (b, R1, R2, Rn, Tn, Te, Le)
  chamber_sizing_22.png  bell nozzle, the sized dimensions

Run from this folder: python3 draw_chamber_images.py (writes into ..).
"""
import math
import os
import subprocess

W, H = 560, 170
AXIS = 140          # y of the axis in pixels
SCALE = 1.0


def contour(bell):
    """Upper wall as a list of (x, r) in pixels: cylinder, R2 arc, cone, R1
    arc, throat, Rn arc, then a cone or a parabola."""
    Rc, Rt, Re = 62.0, 24.0, 105.0
    Lcyl, b = 110.0, math.radians(30)
    R1, R2, Rn = 1.5 * Rt, 40.0, 0.4 * Rt
    pts = [(20.0, Rc), (20.0 + Lcyl, Rc)]
    # R2 arc turning the wall down to the cone
    cx, cy = 20.0 + Lcyl, Rc - R2
    for i in range(1, 11):
        a = b * i / 10
        pts.append((cx + R2 * math.sin(a), cy + R2 * math.cos(a)))
    x0, r0 = pts[-1]
    # cone down to the start of the R1 arc
    r_end = Rt + R1 * (1 - math.cos(b))
    x_end = x0 + (r0 - r_end) / math.tan(b)
    pts.append((x_end, r_end))
    xt = x_end + R1 * math.sin(b)
    for i in range(1, 11):
        a = b * (1 - i / 10)
        pts.append((xt - R1 * math.sin(a), Rt + R1 * (1 - math.cos(a))))
    throat = (xt, Rt)
    tn = math.radians(32 if bell else 15)
    for i in range(1, 9):
        a = tn * i / 8
        pts.append((xt + Rn * math.sin(a), Rt + Rn * (1 - math.cos(a))))
    xn, rn = pts[-1]
    if bell:
        te = math.radians(8)
        L = 250.0
        xe = xt + L
        # quadratic Bezier N-Q-E with the tangents at N and E
        qx = (Re - rn - math.tan(te) * xe + math.tan(tn) * xn) / (math.tan(tn) - math.tan(te))
        qr = rn + math.tan(tn) * (qx - xn)
        for i in range(1, 31):
            t = i / 30
            pts.append(((1 - t) ** 2 * xn + 2 * t * (1 - t) * qx + t * t * xe,
                        (1 - t) ** 2 * rn + 2 * t * (1 - t) * qr + t * t * Re))
    else:
        xe = xn + (Re - rn) / math.tan(tn)
        pts.append((xe, Re))
    return pts, dict(Rc=Rc, Rt=Rt, Re=Re, Lcyl=Lcyl, throat=throat, xe=pts[-1][0], x_cone=x0)


def svg(bell, inputs):
    pts, g = contour(bell)
    scale = (W - 40) / (g["xe"] + 10)
    def X(x):
        return 10 + x * scale
    def Y(r):
        return AXIS - r * scale * 1.0
    path = " ".join(("M" if i == 0 else "L") + f"{X(x):.1f},{Y(r):.1f}" for i, (x, r) in enumerate(pts))
    lower = " ".join(("M" if i == 0 else "L") + f"{X(x):.1f},{AXIS + (AXIS - Y(r)) * 0.0 + 0:.1f}"
                     for i, (x, r) in enumerate(pts))
    out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}">',
           f'<rect width="{W}" height="{H}" fill="white"/>',
           f'<line x1="5" y1="{AXIS}" x2="{W - 5}" y2="{AXIS}" stroke="#666" stroke-dasharray="12,3,2,3"/>',
           f'<path d="{path}" fill="none" stroke="#1a3d6e" stroke-width="2.2"/>',
           f'<line x1="{X(20):.1f}" y1="{Y(g["Rc"]):.1f}" x2="{X(20):.1f}" y2="{AXIS}" stroke="#1a3d6e" stroke-width="2.2"/>']
    font = 'font-family="DejaVu Sans, sans-serif" font-size="12" fill="#000"'
    def text(x, y, s, anchor="middle"):
        out.append(f'<text x="{x:.1f}" y="{y:.1f}" text-anchor="{anchor}" {font}>{s}</text>')
    def dim_v(x, r, label):
        out.append(f'<line x1="{X(x):.1f}" y1="{Y(r):.1f}" x2="{X(x):.1f}" y2="{AXIS}" stroke="#b03030"/>')
        text(X(x) + 4, (Y(r) + AXIS) / 2 + 4, label, "start")
    def dim_h(x1, x2, y, label):
        out.append(f'<line x1="{X(x1):.1f}" y1="{y}" x2="{X(x2):.1f}" y2="{y}" stroke="#b03030"/>')
        for x in (x1, x2):
            out.append(f'<line x1="{X(x):.1f}" y1="{y - 4}" x2="{X(x):.1f}" y2="{y + 4}" stroke="#b03030"/>')
        text((X(x1) + X(x2)) / 2, y - 3, label)
    xt = g["throat"][0]
    if inputs:
        text(X(g["x_cone"]) + 8, Y(g["Rc"]) - 6, "R2", "start")
        text(X(xt) - 22, Y(g["Rt"]) - 16, "R1")
        text(X(xt) + 10, Y(g["Rt"]) + 16, "Rn", "start")
        text(X(g["x_cone"]) + 4, Y(g["Rc"]) + 22, "b", "start")
        dim_h(20, xt, 14, "Lc  (L* = Vc / At)")
        if bell:
            text(X(xt) + 30, Y(g["Rt"]) - 20, "Tn", "start")
            text(X(g["xe"]) - 30, Y(g["Re"]) - 6, "Te")
            dim_h(xt, g["xe"], 14, "Le")
        else:
            text(X(g["xe"]) - 40, Y(g["Re"]) + 26, "Te", "start")
    else:
        dim_v(60, g["Rc"], "Dc/2")
        dim_v(xt, g["Rt"], "Dt/2")
        dim_v(g["xe"] - 1, g["Re"], "De/2")
        dim_h(20, 20 + g["Lcyl"], 14, "Lcyl")
        dim_h(20, xt, 30, "Lc")
        dim_h(xt, g["xe"], 14, "Le")
    out.append("</svg>")
    return "\n".join(out)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    target = os.path.dirname(here)
    tool = "/tmp/zorvan-svg2png"
    flags = subprocess.run(["pkg-config", "--cflags", "--libs", "Qt5Gui"], check=True, capture_output=True,
                           text=True).stdout.split()
    subprocess.run(["g++", "-fPIC", "-o", tool, os.path.join(here, "svg2png.cpp")] + flags, check=True)
    jobs = []
    for name, bell, inputs in (("chamber_sizing_11", False, True), ("chamber_sizing_12", False, False),
                               ("chamber_sizing_21", True, True), ("chamber_sizing_22", True, False)):
        source = os.path.join(here, name + ".svg")
        with open(source, "w") as f:
            f.write(svg(bell, inputs))
        jobs += [source, os.path.join(target, name + ".png")]
    subprocess.run([tool] + jobs, check=True, env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))


if __name__ == "__main__":
    main()
