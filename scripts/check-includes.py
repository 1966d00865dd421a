#!/usr/bin/env python3
"""Checks the include rules between the program's folders (docs/architecture.md).

Usage: scripts/check-includes.py [source folder]   (default: src/ of this checkout)

Every quoted include of a file under the source folder is resolved to the folder unit it
names: Classes, Playlist, Playout, GUI, DB, DB/GUI, app, modules/<ID> or Platform/<Name>.
An include that breaks a rule, and every circle of includes between two or more units,
is printed as "file:line: ..."; the exit status is 1 when there is any. So is a source file
directly in a folder whose files live in its concept folders (CONCEPT_FOLDERS): a file added
there flat belongs in one of them.
"""

import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
ROOTS = ("Classes", "Playlist", "Playout", "GUI", "DB", "app", "modules", "Platform")
PROGRAM = {"Classes", "Playlist", "Playout", "GUI", "DB", "DB/GUI", "app"}
# The one file outside a module's folder that names modules: the list the program loads.
MODULE_LIST = "app/ModuleOrder.cpp"
# Modules built on the classes of another module, whose headers they may include: the device
# modules make their outputs of the audio module's device classes.
MODULE_BASES = {
    "modules/BassASIO": {"modules/BassAudio"},
    "modules/BassWASAPI": {"modules/BassAudio"},
    "modules/BassStreaming": {"modules/BassAudio"},
    "modules/AutoCue": {"modules/BassAudio"},
    "modules/Mixdown": {"modules/BassAudio"},
}

# Folders whose sources are grouped in concept sub-folders (docs/architecture.md): none lies
# directly in them. The units are unchanged by the grouping: modules/BassAudio/DSP belongs
# to modules/BassAudio, Platform/Sound/Render to Platform/Sound, GUI/Settings/Actions to GUI.
CONCEPT_FOLDERS = {
    "Classes", "Classes/Interfaces", "Playlist", "Playout", "GUI", "GUI/Settings", "GUI/ToolWindows", "DB",
    "modules/BassAudio", "Platform/Sound",
}


def unit_of(path):
    """The unit of a path relative to the source folder, or None outside every unit."""
    parts = path.split("/")
    if parts[0] not in ROOTS:
        return None
    if parts[0] in ("modules", "Platform"):
        return "/".join(parts[:2]) if len(parts) > 2 else None
    if parts[0] == "DB" and len(parts) > 2 and parts[1] == "GUI":
        return "DB/GUI"
    return parts[0]


def is_program(unit):
    return unit in PROGRAM or unit.startswith("modules/")


def is_gui(unit):
    return unit in ("GUI", "DB/GUI")


def broken_rule(source_unit, target_unit, source_path):
    """Why an include from one unit into another is forbidden, or None."""
    if (
        target_unit.startswith("modules/")
        and source_unit != target_unit
        and source_path != MODULE_LIST
        and target_unit not in MODULE_BASES.get(source_unit, ())
    ):
        return "only the module itself and the module list include a module's headers"
    if source_unit.startswith("Platform/") and is_program(target_unit):
        return "a platform layer uses no program folder"
    if source_unit == "Classes" and target_unit in ("Playlist", "Playout", "GUI", "DB", "DB/GUI", "app"):
        return "the foundation knows no model, engine, database or window"
    if source_unit == "Playlist" and (target_unit == "Playout" or is_gui(target_unit)):
        return "the playlist model knows no engine or window"
    if source_unit == "Playout" and is_gui(target_unit):
        return "the engine knows no window"
    if source_unit == "DB" and is_gui(target_unit):
        return "database access knows no window (only DB/GUI is GUI)"
    return None


def collect(src):
    """Every (source path, line, include, source unit, target unit) between two units."""
    edges = []
    for folder, dirs, files in os.walk(src):
        dirs.sort()
        for name in sorted(files):
            if not name.endswith((".h", ".cpp")):
                continue
            full = os.path.join(folder, name)
            rel = os.path.relpath(full, src).replace(os.sep, "/")
            source_unit = unit_of(rel)
            if source_unit is None:
                continue
            with open(full, encoding="utf-8", errors="replace") as f:
                for number, line in enumerate(f, 1):
                    match = INCLUDE.match(line)
                    if not match:
                        continue
                    target = match.group(1)
                    if not os.path.exists(os.path.join(src, target)):
                        # Beside the including file: the same unit.
                        continue
                    target_unit = unit_of(target)
                    if target_unit and target_unit != source_unit:
                        edges.append((rel, number, target, source_unit, target_unit))
    return edges


def circles(edges):
    """The strongly connected groups of more than one unit, each with its edges."""
    graph = {}
    for _, _, _, a, b in edges:
        graph.setdefault(a, set()).add(b)
        graph.setdefault(b, set())
    index, low, stack, on_stack, groups = {}, {}, [], set(), []

    def visit(v):
        index[v] = low[v] = len(index)
        stack.append(v)
        on_stack.add(v)
        for w in sorted(graph[v]):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            group = set()
            while True:
                w = stack.pop()
                on_stack.discard(w)
                group.add(w)
                if w == v:
                    break
            if len(group) > 1:
                groups.append(group)

    for v in sorted(graph):
        if v not in index:
            visit(v)
    return groups


def flat_files(src):
    """The sources that lie directly in a folder of concept sub-folders."""
    found = []
    for folder in sorted(CONCEPT_FOLDERS):
        full = os.path.join(src, folder)
        if not os.path.isdir(full):
            continue
        for name in sorted(os.listdir(full)):
            if name.endswith((".h", ".cpp")) and os.path.isfile(os.path.join(full, name)):
                found.append(f"{folder}/{name}")
    return found


def check(src):
    """The lines that describe every fault, in a stable order."""
    edges = collect(src)
    faults = [f"{rel}:1: lies directly in {os.path.dirname(rel)}, whose sources are in its concept folders"
              for rel in flat_files(src)]
    for rel, number, target, a, b in edges:
        why = broken_rule(a, b, rel)
        if why:
            faults.append(f'{rel}:{number}: include "{target}" from {a} into {b}: {why}')
    for group in circles(edges):
        names = " and ".join(sorted(group))
        for rel, number, target, a, b in edges:
            if a in group and b in group:
                faults.append(f'{rel}:{number}: include "{target}" closes a circle of includes between {names}')
    return faults


def main(argv):
    src = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src")
    if not os.path.isdir(src):
        print(f"check-includes: no folder {src}", file=sys.stderr)
        return 2
    faults = check(src)
    for fault in faults:
        print(fault)
    if faults:
        print(f"check-includes: {len(faults)} include(s) or file(s) break the rules of docs/architecture.md", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
