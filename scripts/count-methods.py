#!/usr/bin/env python3
"""Counts the member functions a class declares in its header.

    scripts/count-methods.py src/invoices/Invoice.h Invoice [more header class pairs]

A member function is a declaration inside the class body (nested classes,
structs and enums left out) whose name is followed by "(" at the body's own
brace depth: constructors, destructors, operators and overloads each count
once. Comments and string literals are skipped. A rough count, stable
enough to compare one version of a header with another.
"""
import re
import sys


def strip(text):
    text = re.sub(r'//[^\n]*', '', text)
    text = re.sub(r'/\*.*?\*/', '', text, flags=re.S)
    return re.sub(r'"(?:\\.|[^"\\])*"', '""', text)


def body_of(text, name):
    match = re.search(r'\b(class|struct)\s+' + re.escape(name) + r'\b[^;{]*\{', text)
    if not match:
        raise SystemExit(f'no class {name}')
    depth, start = 1, match.end()
    for i in range(start, len(text)):
        if text[i] == '{':
            depth += 1
        elif text[i] == '}':
            depth -= 1
            if depth == 0:
                return text[start:i]
    raise SystemExit(f'class {name} is not closed')


def count(body):
    # Keep only what sits at the class's own depth; nested bodies and
    # function bodies become "{}".
    flat, depth = [], 0
    for ch in body:
        if ch == '{':
            if depth == 0:
                flat.append('{')
            depth += 1
        elif ch == '}':
            depth -= 1
            if depth == 0:
                flat.append('}')
        elif depth == 0:
            flat.append(ch)
    flat = ''.join(flat)
    flat = re.sub(r'\b(class|struct|enum(\s+class)?)\s+\w+[^;{]*\{\}\s*;?', ';', flat)
    statements = re.split(r'[;}]', flat)
    n = 0
    for s in statements:
        s = re.sub(r'\b(public|protected|private)\s*:', '', s).strip()
        if not s or s.startswith(('using ', 'friend ', 'typedef ')):
            continue
        if re.search(r'(\boperator\s*[^\s(]+|~?\b\w+)\s*\(', s) and not re.match(r'^[\w:<>,\s*&]+\s+\w+\s*=', s):
            n += 1
    return n


args = sys.argv[1:]
if not args or len(args) % 2:
    raise SystemExit(__doc__)
for header, name in zip(args[::2], args[1::2]):
    with open(header, encoding='utf-8') as f:
        print(f'{name}\t{count(body_of(strip(f.read()), name))}\t{header}')
