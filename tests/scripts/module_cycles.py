#!/usr/bin/env python3
"""Fails when the modules of peer/, app/ or tools/ need each other in a circle.

A module is a .h and its .cpp; an edge is an #include "dir/Name.h" (or a
plain "Name.h" of the same folder). The layers point one way (app and tools
over peer over pack over value), and within a folder no two modules may
reach each other. Prints the edges with -e.
"""
import os
import re
import sys

FOLDERS = ["peer", "app", "tools"]
INCLUDE = re.compile(r'\s*#include\s+"([^"]+)"')


def module_graph(root):
    edges = {}
    for folder in FOLDERS:
        for name in sorted(os.listdir(os.path.join(root, folder))):
            if not name.endswith((".h", ".cpp")):
                continue
            module = folder + "/" + os.path.splitext(name)[0]
            needs = edges.setdefault(module, set())
            with open(os.path.join(root, folder, name), errors="replace") as source:
                for line in source:
                    match = INCLUDE.match(line)
                    if not match:
                        continue
                    target = match.group(1)
                    if "/" not in target:
                        target = folder + "/" + target
                    target = os.path.splitext(target)[0]
                    if target.split("/")[0] in FOLDERS and target != module:
                        needs.add(target)
    return edges


def circles(edges):
    """The strongly connected components of more than one module (Tarjan)."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []

    def visit(module):
        index[module] = low[module] = len(index)
        stack.append(module)
        on_stack.add(module)
        for needed in edges.get(module, ()):
            if needed not in index:
                visit(needed)
                low[module] = min(low[module], low[needed])
            elif needed in on_stack:
                low[module] = min(low[module], index[needed])
        if low[module] == index[module]:
            component = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                component.append(member)
                if member == module:
                    break
            if len(component) > 1:
                found.append(sorted(component))

    for module in sorted(edges):
        if module not in index:
            visit(module)
    return found


def main():
    sys.setrecursionlimit(10000)
    root = sys.argv[1] if len(sys.argv) > 1 and sys.argv[1] != "-e" else "."
    edges = module_graph(root)
    if "-e" in sys.argv:
        for module in sorted(edges):
            print(module, "->", ", ".join(sorted(edges[module])) or "-")
    found = circles(edges)
    for component in found:
        print("modules that need each other:", ", ".join(component))
    if not found:
        print("no module circle in", ", ".join(FOLDERS))
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
