#!/usr/bin/env bash
# Counts how the logic's folders depend on each other, read from the
# includes and the code: folders in one include loop, folder pairs that
# include each other both ways, form accessor calls from input/ and vscreen/,
# and `App&` in header declarations.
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
            if f.endswith(".h"):
                n = len(app_ref.findall(text))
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
