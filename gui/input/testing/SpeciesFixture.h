#pragma once

// A small species database for the dialog and page tests, cut from NASA's
// thermodynamic file: gaseous products (valence below, at and above 0),
// condensed products, reactants, and one user-defined reactant in the
// user file of the test's home.

#include "GuiTest.h"

#include "thermo/Database.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTextStream>

namespace fixture {

// The records of the named species, as they stand in the file.
inline QString records(const QStringList& lines, const QStringList& names, const QString& rename = QString())
{
    QString out;
    for (const QString& name : names) {
        int at = -1;
        for (int i = 0; i < lines.size() && at < 0; ++i) {
            if (lines[i].left(18).trimmed() == name) at = i;
        }
        if (at < 0) qFatal("no species %s in thermo.inp", qPrintable(name));
        const int intervals = lines[at + 1].left(2).trimmed().toInt();
        const int count = 2 + (intervals == 0 ? 1 : 3 * intervals);
        for (int i = 0; i < count; ++i) {
            QString line = lines[at + i];
            if (i == 0 && !rename.isEmpty()) line = rename.leftJustified(18, ' ') + line.mid(18);
            out += line + "\n";
        }
    }
    return out;
}

inline void write(const QString& path, const QString& text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) qFatal("cannot write %s", qPrintable(path));
    file.write(text.toUtf8());
}

// Gaseous products H2 (+2), O2 (-4), N2 and H2O (0), CO2 (0); condensed
// products C(gr) (solid), H2O(cr) (solid), H2O(L) (liquid); reactants O2(L),
// N2O4(L), H2(L), RP-1, CH6N2(L); and the user's reactant "XFUEL" (methane's
// data). Returns the path of the standard file.
inline QString load()
{
    QFile nasa(QStringLiteral(ZORVAN_RESOURCES_DIR "/thermo.inp"));
    if (!nasa.open(QIODevice::ReadOnly)) qFatal("no thermo.inp");
    const QStringList lines = QString::fromLatin1(nasa.readAll()).split('\n');
    const QString header = "thermo\n    200.00   1000.00   6000.00  20000.     9/09/04\n";
    const QString path = guitest::homeDirectory() + "/fixture/thermo.inp";
    write(path, header + records(lines, {"H2", "O2", "N2", "H2O", "CO2", "C(gr)", "H2O(cr)", "H2O(L)"}) +
                    "END PRODUCTS\n" + records(lines, {"O2(L)", "N2O4(L)", "H2(L)", "RP-1", "CH6N2(L)"}) +
                    "END REACTANTS\n");
    const QString user = guitest::homeDirectory() + "/resources/usr_thermo.inp";
    write(user, header + "END PRODUCTS\n" + records(lines, {"CH4"}, "XFUEL") + "END REACTANTS\n");
    thermo::Database::setUsrLocation(qPrintable(guitest::homeDirectory()));
    thermo::Database::loadDatabase(qPrintable(path), true);
    thermo::Database::loadDatabase(qPrintable(user), false);
    return path;
}

} // namespace fixture
