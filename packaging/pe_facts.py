#!/usr/bin/env python3
"""Prints what a Windows executable declares, one fact a line, for the
package checks:

    machine x64|x86
    import KERNEL32.dll                  (one line per imported DLL)
    resource 3 14 16 24                  (resource type ids, sorted)
    version 1.0.0.0                      (VS_FIXEDFILEINFO file version)
    description Vornic chat room companion   (the version's FileDescription)
    icon 32x32 8                         (one line per icon of the first group)
    manifest level asInvoker             (requestedExecutionLevel; then uiAccess)
    manifest uiAccess false
    manifest os win7 win8 win8.1 win10   (supportedOS entries, by name)
    manifest dpiAware true               (dpiAware and dpiAwareness, when given)

Reads the PE headers, the import directory and the resource tree directly, so
it needs nothing beyond Python's standard library."""
import struct
import sys
import xml.etree.ElementTree as ElementTree

RT_GROUP_ICON = 14
RT_VERSION = 16
RT_MANIFEST = 24
SUPPORTED_OS = {
    "{e2011457-1546-43c5-a5fe-008deee3d3f0}": "vista",
    "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}": "win7",
    "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}": "win8",
    "{1f676c76-80e1-4239-95bb-83d0f6d0da78}": "win8.1",
    "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}": "win10",
}
MACHINES = {0x8664: "x64", 0x14C: "x86"}


class Image:
    def __init__(self, data):
        self.data = data
        if data[:2] != b"MZ":
            raise ValueError("not an MZ executable")
        pe = struct.unpack_from("<I", data, 0x3C)[0]
        if data[pe:pe + 4] != b"PE\0\0":
            raise ValueError("no PE signature")
        machine, sections, _, _, _, optional_size, _ = struct.unpack_from("<HHIIIHH", data, pe + 4)
        self.machine = machine
        optional = pe + 24
        magic = struct.unpack_from("<H", data, optional)[0]
        directories = optional + (112 if magic == 0x20B else 96)
        self.directories = [struct.unpack_from("<II", data, directories + 8 * i) for i in range(16)]
        table = optional + optional_size
        self.sections = []
        for i in range(sections):
            virtual_size, address, raw_size, raw_pointer = struct.unpack_from(
                "<IIII", data, table + 40 * i + 8)
            self.sections.append((address, max(virtual_size, raw_size), raw_pointer))

    def offset(self, rva):
        for address, size, raw in self.sections:
            if address <= rva < address + size:
                return raw + rva - address
        raise ValueError(f"address {rva:#x} lies in no section")

    def u16(self, rva):
        return struct.unpack_from("<H", self.data, self.offset(rva))[0]

    def u32(self, rva):
        return struct.unpack_from("<I", self.data, self.offset(rva))[0]

    def c_string(self, rva):
        start = self.offset(rva)
        return self.data[start:self.data.index(b"\0", start)].decode("ascii", "replace")

    def imports(self):
        rva, size = self.directories[1]
        names = []
        while size:
            name_rva = self.u32(rva + 12)
            if name_rva == 0:
                break
            names.append(self.c_string(name_rva))
            rva += 20
        return names

    def resource_entries(self, directory_rva):
        """(id or None for named, is_directory, target rva) of one directory."""
        base = self.directories[2][0]
        named, numbered = struct.unpack_from("<HH", self.data, self.offset(directory_rva + 12))
        entries = []
        for i in range(named + numbered):
            name, target = struct.unpack_from("<II", self.data, self.offset(directory_rva + 16 + 8 * i))
            ident = None if name & 0x80000000 else name
            entries.append((ident, bool(target & 0x80000000), base + (target & 0x7FFFFFFF)))
        return entries

    def resource_types(self):
        base = self.directories[2][0]
        if base == 0:
            return []
        return [ident for ident, _, _ in self.resource_entries(base) if ident is not None]

    def first_resource(self, type_id):
        """The bytes of the first resource of a type (first name, first language)."""
        base = self.directories[2][0]
        if base == 0:
            return None
        for ident, is_directory, target in self.resource_entries(base):
            if ident != type_id:
                continue
            while is_directory:
                _, is_directory, target = self.resource_entries(target)[0]
            data_rva, size = self.u32(target), self.u32(target + 4)
            start = self.offset(data_rva)
            return self.data[start:start + size]
        return None


def version(block):
    at = block.find(struct.pack("<I", 0xFEEF04BD)) if block else -1
    if at < 0:
        return None
    most, least = struct.unpack_from("<II", block, at + 8)
    return f"{most >> 16}.{most & 0xFFFF}.{least >> 16}.{least & 0xFFFF}"


def description(block):
    """The FileDescription string of a VS_VERSIONINFO block, or None."""
    key = "FileDescription\0".encode("utf-16-le")
    at = block.find(key) if block else -1
    if at < 0 or at % 2:
        return None
    value = at + len(key)
    value += -value % 4  # the value starts on a 32-bit boundary
    end = value
    while end + 1 < len(block) and block[end:end + 2] != b"\0\0":
        end += 2
    return block[value:end].decode("utf-16-le", "replace")


def manifest_facts(text):
    """Lines about the manifest's execution level, OS list and DPI awareness."""
    root = ElementTree.fromstring(text)
    local = lambda element: element.tag.rsplit("}", 1)[-1]
    facts = []
    for element in root.iter():
        name = local(element)
        if name == "requestedExecutionLevel":
            facts.append(f"manifest level {element.get('level')}")
            facts.append(f"manifest uiAccess {element.get('uiAccess')}")
        elif name in ("dpiAware", "dpiAwareness"):
            facts.append(f"manifest {name} {(element.text or '').strip()}")
    systems = [SUPPORTED_OS.get(element.get("Id", "").lower(), element.get("Id"))
               for element in root.iter() if local(element) == "supportedOS"]
    if systems:
        facts.append("manifest os " + " ".join(systems))
    return facts


def icons(group):
    if not group:
        return []
    _, kind, count = struct.unpack_from("<HHH", group, 0)
    if kind != 1:
        return []
    found = []
    for i in range(count):
        width, height, _, _, _, bits = struct.unpack_from("<BBBBHH", group, 6 + 14 * i)
        found.append(f"{width or 256}x{height or 256} {bits}")
    return found


def main(path):
    with open(path, "rb") as file:
        image = Image(file.read())
    print("machine", MACHINES.get(image.machine, f"{image.machine:#x}"))
    for name in image.imports():
        print("import", name)
    print("resource", *sorted(image.resource_types()))
    block = image.first_resource(RT_VERSION)
    found = version(block)
    if found:
        print("version", found)
    named = description(block)
    if named is not None:
        print("description", named)
    for icon in icons(image.first_resource(RT_GROUP_ICON)):
        print("icon", icon)
    manifest = image.first_resource(RT_MANIFEST)
    if manifest:
        for fact in manifest_facts(manifest):
            print(fact)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: pe_facts.py FILE.exe")
    try:
        main(sys.argv[1])
    except (ValueError, struct.error, OSError, ElementTree.ParseError) as error:
        sys.exit(f"pe_facts: {sys.argv[1]}: {error}")
