#!/usr/bin/env python3
"""Checks that the include graph keeps to the link graph.

Every library target is declared in its folder's CMakeLists.txt with
xq_library(name SOURCES ... PUBLIC_LIBS ... PRIVATE_LIBS ...), and may gain
sources and links through target_sources / target_link_libraries. A file
belongs to the target that compiles it (a header to the target that compiles
its .cpp twin, or to the targets of its folder when it has none). A file may
include a project header only when its own target is that header's target or
links it, directly or through the targets it links: otherwise the layers that
`ls` shows and the layers the build enforces have drifted apart.

Usage: check_layers.py [SOURCE_ROOT]. Prints one line a violation; exit 1 on any.
"""
import os
import re
import sys

SKIP_DIRS = {"tests", "build", ".git", "assets", "docs", "cmake", "scripts"}
CALL = re.compile(r"\b(xq_library|target_sources|target_link_libraries)\s*\(([^)]*)\)", re.S)
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
KEYWORDS = {"SOURCES", "PUBLIC_LIBS", "PRIVATE_LIBS", "PUBLIC", "PRIVATE", "INTERFACE"}


def strip_comments(text):
    return "\n".join(line.split("#", 1)[0] for line in text.splitlines())


def read_targets(root):
    sources, links, folders = {}, {}, {}
    for dirpath, dirnames, filenames in os.walk(root):
        rel = os.path.relpath(dirpath, root)
        top = rel.split(os.sep)[0]
        if top in SKIP_DIRS or top.startswith("build"):
            dirnames[:] = []
            continue
        if "CMakeLists.txt" not in filenames or rel == ".":
            continue
        with open(os.path.join(dirpath, "CMakeLists.txt"), encoding="utf-8") as f:
            text = strip_comments(f.read())
        for kind, body in CALL.findall(text):
            words = body.split()
            if not words:
                continue
            name, section = words[0], "SOURCES" if kind != "target_link_libraries" else "PUBLIC"
            if kind == "xq_library":
                sources.setdefault(name, set())
                links.setdefault(name, set())
                folders.setdefault(rel, set()).add(name)
            if name not in sources:
                continue
            for word in words[1:]:
                if word in KEYWORDS:
                    section = word
                    continue
                if kind == "target_sources" or (kind == "xq_library" and section == "SOURCES"):
                    sources[name].add(os.path.normpath(os.path.join(rel, word)))
                elif "$" not in word and "::" not in word:
                    links[name].add(word)
    return sources, links, folders


def closure(links):
    reach = {}

    def visit(name, seen):
        for dep in links.get(name, ()):
            if dep not in seen:
                seen.add(dep)
                visit(dep, seen)
        return seen

    for name in links:
        reach[name] = visit(name, {name})
    return reach


def owners(path, sources, folders):
    stem = os.path.splitext(path)[0]
    found = {t for t, files in sources.items() if path in files or stem + ".cpp" in files}
    return found or folders.get(os.path.dirname(path), set())


def folder_cycles(edges):
    """Folders that include each other, however far round: a folder is a layer."""
    found, state = [], {}

    def visit(node, path):
        state[node] = "open"
        for nxt in sorted(edges.get(node, ())):
            if state.get(nxt) == "open":
                cycle = path[path.index(nxt):] + [nxt]
                found.append("folders include each other: " + " -> ".join(cycle))
            elif nxt not in state:
                visit(nxt, path + [nxt])
        state[node] = "done"

    for node in sorted(edges):
        if node not in state:
            visit(node, [node])
    return found


def folder_order(root, folders, links):
    """Targets that link a target of a folder listed after their own."""
    with open(os.path.join(root, "CMakeLists.txt"), encoding="utf-8") as f:
        m = re.search(r"set\(XQ_FOLDERS([^)]*)\)", strip_comments(f.read()))
    order = m.group(1).split() if m else []

    def rank(folder):
        best = None
        for i, top in enumerate(order):
            if folder == top or folder.startswith(top + os.sep):
                if best is None or len(top) > len(order[best]):
                    best = i
        return best

    where = {t: rank(folder) for folder, names in folders.items() for t in names}
    found = []
    for target, deps in sorted(links.items()):
        for dep in sorted(deps):
            if dep in where and where[target] is not None and where[dep] is not None and where[dep] > where[target]:
                found.append(f"{target} ({order[where[target]]}) links {dep} ({order[where[dep]]}), "
                             "a folder listed after its own")
    return found


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", ".."))
    sources, links, folders = read_targets(root)
    reach = closure(links)
    problems = []
    folder_edges = {}
    for folder in sorted(folders):
        for entry in sorted(os.listdir(os.path.join(root, folder))):
            if not entry.endswith((".cpp", ".h")):
                continue
            path = os.path.join(folder, entry)
            mine = owners(path, sources, folders)
            if entry.endswith(".cpp") and not any(path in files for files in sources.values()):
                continue  # a program's own source, not a library's
            with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
                includes = INCLUDE.findall(f.read())
            for inc in includes:
                inc = os.path.normpath(inc)
                if not os.path.exists(os.path.join(root, inc)):
                    continue
                theirs = owners(inc, sources, folders)
                if os.path.dirname(inc) != folder and os.path.dirname(inc) in folders:
                    folder_edges.setdefault(folder, set()).add(os.path.dirname(inc))
                if not theirs or mine & theirs:
                    continue
                if not any(reach.get(m, set()) & theirs for m in mine):
                    problems.append(f"{path} ({'/'.join(sorted(mine))}) includes {inc} "
                                    f"({'/'.join(sorted(theirs))}) without linking it")
    problems += folder_cycles(folder_edges)
    problems += folder_order(root, folders, links)
    for line in problems:
        print(line)
    print(f"{len(problems)} layering problems in {sum(len(v) for v in folders.values())} library targets")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
