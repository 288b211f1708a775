#!/usr/bin/env python3
"""Every text of the program is translated into each language.

Runs lupdate over the GUI sources into copies of the translation files and
fails when a source text is missing from a committed file or a translation
is empty or unfinished.

usage: check_translations.py <lupdate> <gui source directory>
"""
import os
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

SOURCE_FOLDERS = ["shell", "input", "results", "chamber", "feed", "main.cpp"]
LANGUAGES = ["de", "ru"]


def messages(path):
    found = {}
    for context in ET.parse(path).getroot().iter("context"):
        name = context.find("name").text
        for message in context.iter("message"):
            translation = message.find("translation")
            found[(name, message.find("source").text)] = translation
    return found


def main():
    lupdate, gui = sys.argv[1], sys.argv[2]
    failures = []
    with tempfile.TemporaryDirectory() as work:
        for language in LANGUAGES:
            committed = os.path.join(gui, "resources", "translations", "zorvan_%s.ts" % language)
            copy = os.path.join(work, os.path.basename(committed))
            shutil.copy(committed, copy)
            subprocess.run([lupdate, "-no-obsolete", "-locations", "none", *SOURCE_FOLDERS, "-ts", copy],
                           cwd=gui, check=True, stdout=subprocess.DEVNULL)
            known = messages(committed)
            for key, translation in messages(copy).items():
                where = "zorvan_%s.ts, context %s: %r" % (language, key[0], key[1])
                if key not in known:
                    failures.append("not in the file: " + where)
                elif translation.get("type") == "unfinished" or not (translation.text or "").strip():
                    failures.append("not translated: " + where)
    for failure in failures:
        print(failure)
    if failures:
        print("Run lupdate as gui/README.md says and translate the texts above.")
        return 1
    print("every text translated")
    return 0


if __name__ == "__main__":
    sys.exit(main())
