#!/usr/bin/env python3
"""What Windows itself reads from our exes before running a line of them.

  pe_check.py imports OBJDUMP LIST EXE...   every import reviewed and no newer
                                            than XP SP3; the PE header's
                                            versions let XP load it
  pe_check.py manifest MANIFEST CC EXE      the exe carries MANIFEST as its
                                            application manifest (type 24,
                                            id 1), and it says what it must;
                                            CC is common-controls when it
                                            must ask for Common Controls 6,
                                            else none

Wine runs any exe whatever it imports or declares, so these read the files.
Exits 1 with every fault named."""
import struct
import subprocess
import sys
import xml.etree.ElementTree as ET

VERSIONS = ["2000", "XP", "XP-SP1", "XP-SP2", "XP-SP3", "Vista", "7", "8", "8.1", "10"]
OLDEST_SUPPORTED_NEWEST = "XP-SP3"  # the newest version an import may need


def read_list(path):
    """{(dll, function): version} from the reviewed list."""
    reviewed = {}
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            fields = line.split("#", 1)[0].split()
            if not fields:
                continue
            if len(fields) != 3 or fields[2] not in VERSIONS:
                sys.exit(f"{path}:{number}: want 'dll function version', got {line.strip()!r}")
            reviewed[(fields[0].lower(), fields[1])] = fields[2]
    return reviewed


def objdump_imports(objdump, exe):
    """[(dll, function or '#ordinal')] and the header's fields, from objdump -p."""
    text = subprocess.run([objdump, "-p", exe], check=True, capture_output=True, text=True).stdout
    imports, header, dll = [], {}, None
    for line in text.splitlines():
        fields = line.split()
        if line.startswith("\tDLL Name:"):
            dll = fields[2].lower()
        elif dll and not line.strip():
            dll = None
        elif dll and line.startswith("\t") and len(fields) >= 2 and fields[0] != "vma:":
            # "\t<vma>\t<hint> <name>", or "<vma> <ordinal>" alone for an import by number
            imports.append((dll, fields[2] if len(fields) >= 3 else "#" + fields[1]))
        elif len(fields) == 2 and fields[0].endswith("Version"):
            header[fields[0]] = int(fields[1], 16) if not fields[1].isdigit() else int(fields[1])
    return imports, header


def check_imports(objdump, list_path, exes):
    reviewed = read_list(list_path)
    limit = VERSIONS.index(OLDEST_SUPPORTED_NEWEST)
    faults = []
    for exe in exes:
        name = exe.replace("\\", "/").rsplit("/", 1)[-1]
        imports, header = objdump_imports(objdump, exe)
        if not imports:
            faults.append(f"{name}: objdump shows no imports at all")
            continue
        newest, needs = 0, []
        for dll, function in imports:
            version = reviewed.get((dll, function))
            if version is None:
                faults.append(f"{name}: {dll}!{function} is not in {list_path}")
                continue
            rank = VERSIONS.index(version)
            if rank > limit:
                faults.append(f"{name}: {dll}!{function} needs Windows {version}, newer than XP SP3")
            if rank > newest:
                newest, needs = rank, []
            if rank == newest:
                needs.append(f"{dll}!{function}")
        # XP refuses an exe whose subsystem or OS version is above its own 5.1.
        for field in ("MajorSubsystemVersion", "MajorOSystemVersion"):
            minor = field.replace("Major", "Minor")
            if field in header and (header[field], header.get(minor, 0)) > (5, 1):
                faults.append(f"{name}: {field} {header[field]}.{header.get(minor, 0)} is above XP's 5.1")
        print(f"{name}: {len(imports)} imports; the newest need Windows {VERSIONS[newest]}: "
              + ", ".join(sorted(needs)))
    return faults


# Namespaces of the manifest's parts.
ASM_V1 = "urn:schemas-microsoft-com:asm.v1"
ASM_V2 = "urn:schemas-microsoft-com:asm.v2"
ASM_V3 = "urn:schemas-microsoft-com:asm.v3"
COMPAT = "urn:schemas-microsoft-com:compatibility.v1"
SETTINGS_2005 = "http://schemas.microsoft.com/SMI/2005/WindowsSettings"
SETTINGS_2016 = "http://schemas.microsoft.com/SMI/2016/WindowsSettings"
SUPPORTED_OS = {
    "{e2011457-1546-43c5-a5fe-008deee3d3f0}": "Vista",
    "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}": "7",
    "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}": "8",
    "{1f676c76-80e1-4239-95bb-83d0f6d0da78}": "8.1",
    "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}": "10 and 11",
}


def resource(exe, wanted_type, wanted_id):
    """[(language, bytes)] of one resource, read through the PE resource directory."""
    with open(exe, "rb") as f:
        data = f.read()
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    sections = struct.unpack_from("<H", data, pe + 6)[0]
    optional_size = struct.unpack_from("<H", data, pe + 20)[0]
    optional = pe + 24
    resource_rva = struct.unpack_from("<I", data, optional + 96 + 2 * 8)[0]  # data directory 2
    table = optional + optional_size
    for i in range(sections):
        virtual_size, va, raw_size, raw = struct.unpack_from("<IIII", data, table + i * 40 + 8)
        if va <= resource_rva < va + max(virtual_size, raw_size):
            base = raw + resource_rva - va
            break
    else:
        return []

    def entries(offset):
        named, numbered = struct.unpack_from("<HH", data, base + offset + 12)
        for n in range(named + numbered):
            key, target = struct.unpack_from("<II", data, base + offset + 16 + 8 * n)
            yield (None if key & 0x80000000 else key), target

    found = []
    for type_id, type_dir in entries(0):
        if type_id != wanted_type:
            continue
        for name_id, name_dir in entries(type_dir & 0x7FFFFFFF):
            if name_id != wanted_id:
                continue
            for language, leaf in entries(name_dir & 0x7FFFFFFF):
                rva, size = struct.unpack_from("<II", data, base + leaf)
                found.append((language, data[base + rva - resource_rva:base + rva - resource_rva + size]))
    return found


def check_manifest(manifest_path, exe):
    name = exe.replace("\\", "/").rsplit("/", 1)[-1]
    with open(manifest_path, "rb") as f:
        expected = f.read()
    found = resource(exe, 24, 1)
    if len(found) != 1:
        return [f"{name}: {len(found)} manifests of type 24, id 1 (want one)"]
    language, built = found[0]
    faults = []
    if language != 0:
        faults.append(f"{name}: the manifest's language is {language}, not neutral")
    if built != expected:
        faults.append(f"{name}: the manifest in the exe is not {manifest_path}")
    try:
        root = ET.fromstring(built)
    except ET.ParseError as error:
        return faults + [f"{name}: the manifest is not well-formed XML: {error}"]

    def find(path):
        return root.findall(path, {"v1": ASM_V1, "v2": ASM_V2, "v3": ASM_V3, "c": COMPAT,
                                   "s5": SETTINGS_2005, "s16": SETTINGS_2016})

    if root.tag != f"{{{ASM_V1}}}assembly" or root.get("manifestVersion") != "1.0":
        faults.append(f"{name}: the root is not an asm.v1 assembly of manifestVersion 1.0")
    # XP's loader refuses trustInfo in any namespace but asm.v2 ("the application
    # configuration is incorrect"); Vista and later read asm.v2 as well.
    levels = [e.get("level") for e in
              find("v2:trustInfo/v2:security/v2:requestedPrivileges/v2:requestedExecutionLevel")]
    if levels != ["asInvoker"]:
        faults.append(f"{name}: requestedExecutionLevel in asm.v2 trustInfo is {levels}, not asInvoker")
    if find("v3:trustInfo") or find("v1:trustInfo"):
        faults.append(f"{name}: a trustInfo outside asm.v2, which XP refuses")
    ids = {e.get("Id").lower() for e in find("c:compatibility/c:application/c:supportedOS")}
    for guid, version in SUPPORTED_OS.items():
        if guid not in ids:
            faults.append(f"{name}: no supportedOS for Windows {version}")
    aware = [e.text.strip().lower() for e in find("v3:application/v3:windowsSettings/s5:dpiAware")]
    if aware != ["true"]:
        faults.append(f"{name}: dpiAware is {aware}, not true (system-aware before Windows 10 1607)")
    awareness = [e.text.replace(" ", "").lower() for e in
                 find("v3:application/v3:windowsSettings/s16:dpiAwareness")]
    if awareness != ["permonitorv2,system"]:
        faults.append(f"{name}: dpiAwareness is {awareness}, not 'PerMonitorV2, System'")
    return faults


def common_controls(manifest_root_bytes):
    root = ET.fromstring(manifest_root_bytes)
    path = "v1:dependency/v1:dependentAssembly/v1:assemblyIdentity"
    return [(e.get("name"), e.get("version"), e.get("publicKeyToken"))
            for e in root.findall(path, {"v1": ASM_V1})]


def main(argv):
    if len(argv) >= 4 and argv[1] == "imports":
        faults = check_imports(argv[2], argv[3], argv[4:])
    elif len(argv) == 5 and argv[1] == "manifest":
        faults = check_manifest(argv[2], argv[4])
        wants = argv[3] == "common-controls"
        with open(argv[2], "rb") as f:
            has = ("Microsoft.Windows.Common-Controls", "6.0.0.0", "6595b64144ccf1df") in \
                common_controls(f.read())
        if wants != has:
            faults.append(f"{argv[4]}: Common Controls 6 dependency {'missing' if wants else 'not wanted'}")
        if not faults:
            print(f"{argv[4]}: the manifest is {argv[2]}, as it must be")
    else:
        sys.exit(__doc__)
    for fault in faults:
        print("FAULT:", fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
