#!/usr/bin/env bash
# Counts how the logic's folders depend on each other, read from the
# includes and the code: folders in one include loop, folder pairs that
# include each other both ways, form accessor calls from input/ and vscreen/,
# writes to a state group from outside the folder that owns it, state groups
# anyone may write, and `App&` in header declarations.
#
#   scripts/indicators.sh            the working tree
#   scripts/indicators.sh REV        REV → the working tree
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

count() {
  python3 - "$1" <<'PY'
import os, re, sys
root = sys.argv[1]
dirs = [d for d in sorted(os.listdir(root))
        if os.path.isdir(os.path.join(root, d)) and d not in ("tests", "tools", "app", "scripts", "docs", "cmake", "build")
        and not d.startswith(".")]
inc = re.compile(r'^\s*#\s*include\s+"([^/"]+)/', re.M)
edges = {d: set() for d in dirs}
forms = re.compile(r'\b(form1|lader|frmCaret|deb|frmWndCtl|frmConfig|frmColorDlg)\(\)')
app_ref = re.compile(r'\bApp&')
form_calls = 0
# Each state group and the folder that owns (writes) it.
owners = {"view": "vscreen", "metrics": "vscreen", "moves": "vscreen", "foreground": "input", "keys": "input",
          "map": "map", "caret": "ui", "icon": "ui", "startup": "shell", "tick": "input", "journal": "shell"}
group_types = ("ViewGeometry|ScreenMetrics|ViewMoves|ForegroundTracking|KeyState|MapState|CaretState|"
               "IconWindowState|StartupState|TickState|JournalState")
groups = "|".join(owners)
# A write: an assignment, an increment or a mutating call on a group's field,
# reached through the runtime state (state., st.) or the App (app.tick.,
# app.journal.); or a use of a group's writer (FooWriter::Group(...)).
assign = r"(?:[-+*/|&]?=(?!=)|\+\+|--|\.(?:reset|push_back|emplace|clear|swap|insert|erase)\()"
field_write = re.compile(r"(?:\b(?:state|st|state_)\.(" + groups + r")|\bapp_?\.(tick|journal))\.[\w.]*(?:\[[^]]*\])?[\w.]*\s*" + assign)
pre_write = re.compile(r"(?:\+\+|--)\s*\w+(?:\.|->)(?:state\.(" + groups + r")|(tick|journal))\.")
writer_use = re.compile(r"\b\w+Writer::(View|Metrics|Moves|Foreground|Keys|Map|Caret|Icon|Startup|Tick|Journal)\(")
open_group = re.compile(r"^\s*(?:" + group_types + r")\s+[A-Za-z]\w*[A-Za-z0-9];", re.M)
foreign_writes = 0
open_groups = 0
app_headers = 0
app_low_headers = 0
for d in dirs:
    for base, _, files in os.walk(os.path.join(root, d)):
        for f in files:
            if not f.endswith((".h", ".cpp")):
                continue
            text = open(os.path.join(base, f), encoding="utf-8", errors="replace").read()
            for target in inc.findall(text):
                if target in edges and target != d:
                    edges[d].add(target)
            if d in ("input", "vscreen"):
                form_calls += len(forms.findall(text))
            for m in field_write.finditer(text):
                if owners[m.group(1) or m.group(2)] != d:
                    foreign_writes += 1
            for m in pre_write.finditer(text):
                if owners[m.group(1) or m.group(2)] != d:
                    foreign_writes += 1
            for m in writer_use.finditer(text):
                if owners[m.group(1).lower()] != d:
                    foreign_writes += 1
            if f.endswith(".h"):
                open_groups += len(open_group.findall(text))
            if f.endswith(".h"):
                # A deleted copy of App is no function that takes it.
                n = sum(len(app_ref.findall(line)) for line in text.splitlines() if "= delete" not in line)
                app_headers += n
                if d in ("core", "settings", "tracking", "rules", "model"):
                    app_low_headers += n
# Strongly connected components (Tarjan).
index, low, stack, on, sccs, counter = {}, {}, [], set(), [], [0]
def visit(v):
    index[v] = low[v] = counter[0]; counter[0] += 1
    stack.append(v); on.add(v)
    for w in edges[v]:
        if w not in index:
            visit(w); low[v] = min(low[v], low[w])
        elif w in on:
            low[v] = min(low[v], index[w])
    if low[v] == index[v]:
        comp = []
        while True:
            w = stack.pop(); on.discard(w); comp.append(w)
            if w == v:
                break
        sccs.append(comp)
for v in dirs:
    if v not in index:
        visit(v)
in_loop = max((len(c) for c in sccs if len(c) > 1), default=0)
pairs = sum(1 for a in dirs for b in dirs if a < b and b in edges[a] and a in edges[b])
print(f"folders in one include loop\t{in_loop}")
print(f"folder pairs including each other both ways\t{pairs}")
print(f"form accessor calls from input/ and vscreen/\t{form_calls}")
print(f"writes to a state group from outside its owner\t{foreign_writes}")
print(f"state groups anyone may write (mutable members of a group type)\t{open_groups}")
print(f"App& in headers of core, settings, tracking, rules (and model)\t{app_low_headers}")
print(f"App& in all headers\t{app_headers}")
PY
}

after=$(count .)
if [ $# -ge 1 ]; then
  tmp=$(mktemp -d)
  trap 'rm -rf "$tmp"' EXIT
  git archive "$1" | tar -x -C "$tmp"
  before=$(count "$tmp")
  paste <(echo "$before") <(echo "$after" | cut -f2) | awk -F'\t' '{ printf "%-62s %5s -> %s\n", $1, $2, $3 }'
else
  echo "$after" | awk -F'\t' '{ printf "%-62s %5s\n", $1, $2 }'
fi
