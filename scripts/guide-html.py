#!/usr/bin/env python3
"""Turns docs/GUIDE.md into the one-page HTML guide the packages ship.

    scripts/guide-html.py docs/GUIDE.md GUIDE.html

Only what the guide uses is understood: headings, paragraphs, bullet and
numbered lists (with continuation lines), tables, indented code blocks, and
inline `code`, **bold** and *italics*, and pictures on a line of their own
(`![what it shows](file.png)`, the file beside the guide's source), which
go into the page itself so that it stays one file. A link keeps its text
and drops its target: the guide is read on Windows, where the project's
source files are not. Anything else is kept as text, escaped.
"""
import base64
import html
import os
import re
import sys

STYLE = """
body { font-family: "Segoe UI", Tahoma, Arial, sans-serif; max-width: 50em;
       margin: 2em auto; padding: 0 1em; line-height: 1.45; color: #222; }
h1, h2, h3 { line-height: 1.2; } h2 { margin-top: 1.8em; border-bottom: 1px solid #ccc; }
code, pre { font-family: Consolas, "Courier New", monospace; background: #f3f3f3; }
pre { padding: 0.5em 0.8em; overflow-x: auto; }
table { border-collapse: collapse; margin: 0.8em 0; }
th, td { border: 1px solid #bbb; padding: 0.3em 0.5em; text-align: left; vertical-align: top; }
th { background: #eee; }
"""


def inline(text):
    parts = re.split(r"(`[^`]*`)", text)
    out = []
    for part in parts:
        if part.startswith("`") and part.endswith("`") and len(part) >= 2:
            out.append("<code>" + html.escape(part[1:-1]) + "</code>")
            continue
        part = html.escape(part, quote=False)
        part = re.sub(r"\[([^\]]+)\]\([^)]*\)", r"\1", part)
        part = re.sub(r"\*\*([^*]+)\*\*", r"<strong>\1</strong>", part)
        part = re.sub(r"(?<![\w*])\*([^*\s][^*]*?)\*(?![\w*])", r"<em>\1</em>", part)
        out.append(part)
    return "".join(out)


def cells(row):
    row = row.strip()
    if row.startswith("|"):
        row = row[1:]
    if row.endswith("|") and not row.endswith("\\|"):
        row = row[:-1]
    return [cell.strip().replace("\\|", "|") for cell in re.split(r"(?<!\\)\|", row)]


def picture(alt, path):
    with open(path, "rb") as f:
        data = base64.b64encode(f.read()).decode("ascii")
    return (f'<p><img alt="{html.escape(alt)}" style="max-width: 100%" '
            f'src="data:image/png;base64,{data}"></p>')


def convert(lines, folder="."):
    out, i = [], 0
    title = "Vornic guide"
    while i < len(lines):
        line = lines[i]
        if not line.strip():
            i += 1
            continue
        image = re.fullmatch(r"!\[([^\]]*)\]\(([^)]+\.png)\)", line.strip())
        if image:
            out.append(picture(image.group(1), os.path.join(folder, image.group(2))))
            i += 1
            continue
        heading = re.match(r"(#{1,3}) (.*)", line)
        if heading:
            level = len(heading.group(1))
            if level == 1:
                title = heading.group(2)
            out.append(f"<h{level}>{inline(heading.group(2))}</h{level}>")
            i += 1
            continue
        if line.startswith("    "):
            block = []
            while i < len(lines) and (lines[i].startswith("    ") or not lines[i].strip()):
                block.append(lines[i][4:])
                i += 1
            while block and not block[-1].strip():
                block.pop()
            out.append("<pre>" + html.escape("\n".join(block)) + "</pre>")
            continue
        if line.startswith("|"):
            rows = []
            while i < len(lines) and lines[i].startswith("|"):
                rows.append(cells(lines[i]))
                i += 1
            body = [row for row in rows[1:] if not all(re.fullmatch(r":?-+:?", c) for c in row)]
            out.append("<table><tr>" + "".join(f"<th>{inline(c)}</th>" for c in rows[0]) + "</tr>")
            for row in body:
                out.append("<tr>" + "".join(f"<td>{inline(c)}</td>" for c in row) + "</tr>")
            out.append("</table>")
            continue
        bullet = re.match(r"(\s*)(-|\d+\.) (.*)", line)
        if bullet:
            tag = "ol" if bullet.group(2)[0].isdigit() else "ul"
            items = []
            while i < len(lines):
                item = re.match(r"(\s*)(-|\d+\.) (.*)", lines[i])
                if item and len(item.group(1)) == len(bullet.group(1)):
                    items.append(item.group(3))
                elif lines[i].strip() and lines[i].startswith(" ") and items:
                    items[-1] += " " + lines[i].strip()
                else:
                    break
                i += 1
            out.append(f"<{tag}>" + "".join(f"<li>{inline(t)}</li>" for t in items) + f"</{tag}>")
            continue
        paragraph = []
        while i < len(lines) and lines[i].strip() and not re.match(r"(#{1,3} |\||    |\s*(-|\d+\.) )", lines[i]):
            paragraph.append(lines[i].strip())
            i += 1
        out.append("<p>" + inline(" ".join(paragraph)) + "</p>")
    return title, out


def main():
    source, target = sys.argv[1], sys.argv[2]
    with open(source, encoding="utf-8") as f:
        title, body = convert(f.read().splitlines(), os.path.dirname(source) or ".")
    page = ["<!DOCTYPE html>", '<html lang="en"><head><meta charset="utf-8">',
            f"<title>{html.escape(title)}</title><style>{STYLE}</style></head><body>"]
    page += body + ["</body></html>", ""]
    with open(target, "w", encoding="utf-8", newline="\r\n") as f:
        f.write("\n".join(page))


if __name__ == "__main__":
    main()
