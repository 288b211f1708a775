"""Checks of a console program's run shared by the programs' test drivers.

Each function returns a list of failures (empty when the check holds).
"""
import os


def ordered_lines(lines, wanted):
    """The wanted lines appear in this order: a str matches a line exactly, a
    compiled pattern by fullmatch."""
    failures = []
    at = 0
    for want in wanted:
        match = (lambda line: line == want) if isinstance(want, str) else (lambda line: want.fullmatch(line))
        found = next((i for i in range(at, len(lines)) if match(lines[i])), None)
        if found is None:
            failures.append("missing line (in order): %r" % (want if isinstance(want, str) else want.pattern))
        else:
            at = found + 1
    return failures


def absent_texts(out, texts):
    return ["unexpected text: %r" % text for text in texts if text in out]


def paths(scratch, created=(), not_created=()):
    """Paths below the scratch directory that must exist, or must not."""
    failures = ["not created: " + p for p in created if not os.path.exists(os.path.join(scratch, p))]
    return failures + ["created: " + p for p in not_created if os.path.exists(os.path.join(scratch, p))]
