#!/usr/bin/env python3
"""Every text of the program is translated into each language.

Runs lupdate over the GUI sources into copies of the translation files and
fails when a source text is missing from a committed file or a translation
is empty or unfinished. A translation that copies its source is unfinished
too (a tool or a hurried hand fills an entry so), unless the text holds no
word (symbols, units and names every language writes the same way) or the
translator has said in the entry's <translatorcomment> that the word is the
same in the language ("Start", "Filter", "Radius" in German).

usage: check_translations.py <lupdate> <gui source directory>
       check_translations.py --unfinished <file.ts>   (lists what is left)
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

SOURCE_FOLDERS = ["shell", "input", "results", "chamber", "feed", "main.cpp"]
LANGUAGES = ["de", "ru"]

# Names, symbols and units that are no word of any language.
SAME_IN_EVERY_LANGUAGE = {"zorvan", "suite", "meridian", "edition", "bartz", "kcal", "rhoc", "isnom", "gamma"}


def messages(path):
    found = {}
    for context in ET.parse(path).getroot().iter("context"):
        name = context.find("name").text
        for message in context.iter("message"):
            found[(name, message.find("source").text)] = message
    return found


def has_word(text):
    plain = re.sub(r"<[^>]*>", "", text)
    plain = re.sub(r"&\w+;|%\d", " ", plain)
    return any(word.lower() not in SAME_IN_EVERY_LANGUAGE for word in re.findall(r"[^\W\d_]{4,}", plain))


def unfinished(message):
    """Why the committed entry is not a finished translation, or None."""
    translation = message.find("translation")
    if message.get("numerus") == "yes":
        forms = [form.text or "" for form in translation.iter("numerusform")]
        text = "".join(forms)
    else:
        text = translation.text or ""
    if translation.get("type") == "unfinished" or not text.strip():
        return "not translated"
    source = message.find("source").text
    if text == source and has_word(source) and message.find("translatorcomment") is None:
        return "copies its source"
    return None


def main():
    if sys.argv[1] == "--unfinished":
        left = [(key, unfinished(message)) for key, message in messages(sys.argv[2]).items() if unfinished(message)]
        for key, why in left:
            print("%s: context %s: %r" % (why, key[0], key[1]))
        return 1 if left else 0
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
            for key in messages(copy):
                where = "zorvan_%s.ts, context %s: %r" % (language, key[0], key[1])
                if key not in known:
                    failures.append("not in the file: " + where)
                elif unfinished(known[key]):
                    failures.append(unfinished(known[key]) + ": " + where)
    for failure in failures:
        print(failure)
    if failures:
        print("Run lupdate as gui/README.md says and translate the texts above.")
        return 1
    print("every text translated")
    return 0


if __name__ == "__main__":
    sys.exit(main())
