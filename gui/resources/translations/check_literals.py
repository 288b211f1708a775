#!/usr/bin/env python3
"""No page shows an English text that the translations cannot reach.

Looks through the GUI sources (not the tests) for a string literal handed
straight to a visible text - a label, button, group box, tab, window title,
tool or status tip, combo item or status message, or a title a model keeps
for its header - without tr(), and fails
naming each one with its file and line. Symbols and units written the same
in every language (gamma, Ac/At, pc/pe, "(%)") are no text: a literal counts
when it holds a word of three letters or more that is not one of them.

usage: check_literals.py <gui source directory>
"""
import os
import re
import sys

SOURCE_FOLDERS = ["shell", "input", "results", "chamber", "feed"]

# A call that shows its argument, and the literal it was given.
VISIBLE = re.compile(
    r'(?:new\s+(?:QLabel|QPushButton|QCheckBox|QRadioButton|QGroupBox|QAction|QToolButton)\s*\(\s*'
    r'|new\s+QLabel\s*\(\s*QString::fromUtf8\s*\(\s*'
    r'|\bplain\s*\(\s*'
    r'|(?:setText|setTitle|setWindowTitle|setToolTip|setStatusTip|setPlaceholderText|showMessage|addItem|setHeaderLabels?)\s*\(\s*'
    r'(?:QString::fromUtf8\s*\(\s*|QStringLiteral\s*\(\s*|QString\s*\(\s*)?'
    r'|addTab\s*\([^,;]+,\s*'
    # A title or label a model or page keeps for later (a member's initial value).
    r'|\b\w*(?:[Tt]itle|[Hh]eader|[Ll]abel|[Cc]aption)\w*\s*[({]\s*QStringLiteral\s*\(\s*)"((?:[^"\\]|\\.)*)"')

# Symbols, units and names that every language writes the same way.
SAME_IN_EVERY_LANGUAGE = {
    "gamma", "rho", "opt", "vac", "max", "min", "exp", "ln", "log", "cea", "nasa", "dxf", "pdf", "svg", "png", "odf",
    "csv", "txt", "zorvan", "bar", "atm", "psi", "kpa", "mpa", "lbm", "lbf", "sec", "deg", "rad", "btu", "kcal",
    "cal", "mol", "kmol", "small", "sub", "sup", "pfr", "afr",
}


def is_text(literal):
    plain = re.sub(r"<[^>]*>", "", literal)
    plain = re.sub(r"&\w+;", " ", plain)
    for word in re.findall(r"[A-Za-z]{3,}", plain):
        if word.lower() not in SAME_IN_EVERY_LANGUAGE:
            return True
    return False


def main():
    gui = sys.argv[1]
    found = []
    for folder in SOURCE_FOLDERS:
        for root, dirs, files in os.walk(os.path.join(gui, folder)):
            dirs[:] = [d for d in dirs if d not in ("tests", "testing")]
            for name in sorted(files):
                if not name.endswith(".cpp"):
                    continue
                path = os.path.join(root, name)
                with open(path, encoding="utf-8") as source:
                    for number, line in enumerate(source, 1):
                        if line.lstrip().startswith("//"):
                            continue
                        for match in VISIBLE.finditer(line):
                            if is_text(match.group(1)):
                                found.append("%s:%d: \"%s\"" % (os.path.relpath(path, gui), number, match.group(1)))
    for line in found:
        print("untranslated: " + line)
    if found:
        print("Wrap these texts in tr() and translate them in both .ts files.")
        return 1
    print("no untranslated literal")
    return 0


if __name__ == "__main__":
    sys.exit(main())
