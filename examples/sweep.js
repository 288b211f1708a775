// Mixture-ratio sweep of a LOX/RP-1 engine: the characteristic velocity and
// the vacuum specific impulse of the theoretical performance at each O/F.
//
//   zorvan-script -i examples/sweep.js                  # lox-rp1.cfg beside this script
//   zorvan-script -i examples/sweep.js my-engine.cfg    # another project (O/F kind)
//
// Change the range below to suit another propellant.
var FIRST = 1.8, LAST = 3.4, STEP = 0.2;

// The directory of this script, from the "-i" option that ran it ("." when
// the script came from standard input).
function scriptDirectory() {
    for (var i = 1; i + 1 < args.length; ++i) {
        if (args[i] == "-i" || args[i] == "--input") {
            var path = args[i + 1];
            var slash = path.lastIndexOf("/");
            return slash < 0 ? "." : path.substring(0, slash + 1);
        }
    }
    return ".";
}

// A project file named on the command line, else the example beside this script.
function projectPath() {
    for (var i = 1; i < args.length; ++i) {
        if (/\.cfg$/.test(args[i])) return args[i];
    }
    var dir = scriptDirectory();
    return dir + (/\/$/.test(dir) ? "" : "/") + "lox-rp1.cfg";
}

function column(text, width) {
    text = String(text);
    while (text.length < width) text = " " + text;
    return text;
}

var path = projectPath();
var engine = zorvan.loadProject(path);
print("O/F sweep of " + path + " at " + (engine.pressure / 1e5).toFixed(1) + " bar");
print(column("O/F", 6) + column("c*, m/s", 10) + column("Ivac, m/s", 11));

var best = null;
for (var i = 0; FIRST + i * STEP <= LAST + 1e-9; ++i) {
    var ratio = FIRST + i * STEP;
    engine.ratio = ratio;
    var r = engine.run();
    if (!r.valid) {
        print(column(ratio.toFixed(2), 6) + "   no solution");
        continue;
    }
    print(column(ratio.toFixed(2), 6) + column(r.cstar.toFixed(1), 10) + column(r.ispVac.toFixed(1), 11));
    if (best === null || r.ispVac > best.ispVac) best = { ratio: ratio, ispVac: r.ispVac };
}
if (best !== null) {
    print("highest vacuum impulse " + best.ispVac.toFixed(1) + " m/s at O/F " + best.ratio.toFixed(2));
}
engine.release();
