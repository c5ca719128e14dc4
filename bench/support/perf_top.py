"""The top of a profile, counted inside the measured part of a benchmark only.

    perf script -i DATA | python3 bench/support/perf_top.py INCLUDE EXCLUDE [N]

Takes the samples whose stack holds a frame matching INCLUDE and none matching EXCLUDE (empty: none excluded), and
prints the N functions with the most samples of their own, then the 2N with the most samples that pass through them.
"""
import collections
import re
import sys

inc = re.compile(sys.argv[1]); exc = re.compile(sys.argv[2]) if sys.argv[2] else None
n = int(sys.argv[3]) if len(sys.argv) > 3 else 40
selfc = collections.Counter(); incl = collections.Counter(); total = 0
def short(sym):
    sym = re.sub(r'\+0x[0-9a-f]+$', '', sym)
    sym = re.sub(r'\(anonymous namespace\)::', '', sym)
    return sym[:150]
def flush(stack):
    global total
    if not stack: return
    if not any(inc.search(s) for s in stack): return
    if exc and any(exc.search(s) for s in stack): return
    total += 1
    selfc[short(stack[0])] += 1
    for s in set(short(x) for x in stack): incl[s] += 1
stack = []
for line in sys.stdin:
    line = line.rstrip('\n')
    if not line.strip():
        flush(stack); stack = []; continue
    if line.startswith('\t') or line.startswith(' '):
        parts = line.strip().split(' ', 1)
        if len(parts) == 2:
            sym = parts[1].rsplit(' (', 1)[0]
            stack.append(sym)
    else:
        flush(stack); stack = []
flush(stack)
print("samples", total)
print("--- self")
for s, c in selfc.most_common(n): print("%5.1f%% %s" % (100.0*c/total, s))
print("--- inclusive")
for s, c in incl.most_common(n*2): print("%5.1f%% %s" % (100.0*c/total, s))
