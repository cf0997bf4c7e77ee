#!/usr/bin/env python3
"""The include fences hold at compile time: a source planted in a library with an include
against the layer table does not compile with that library's real compile command (taken
from the build's compile_commands.json), because the header is not on its include path;
an include the table allows compiles with the same command.

    IncludeFenceTest.py SOURCE_DIR BUILD_DIR

The planted source lies in a temporary folder, not in the tree: a quoted include is looked
for beside the including file first, and no folder of a library holds another layer's
folder, so the lookup ends on the include path either way."""
import json
import os
import shlex
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.abspath(sys.argv.pop(1))
BUILD = os.path.abspath(sys.argv.pop(1))
CORE = ("vxm_platform", "vxm_model_image", "vxm_model_data", "vxm_protocol", "vxm_sim",
        "vxm_comm")

# (library, include, whether its folder may include it)
CASES = [
    ("vxm_platform", "platform/CTiming.h", True),
    ("vxm_platform", "platform/qt/CQtMessageTarget.h", False),
    ("vxm_platform", "model/image/ParamImage.h", False),
    ("vxm_model_image", "model/image/ParamImages.h", True),
    ("vxm_model_image", "model/data/CFilter.h", False),
    ("vxm_model_image", "protocol/FrameCodec.h", False),
    ("vxm_model_data", "model/image/ParamImage.h", True),
    ("vxm_model_data", "comm/CLinkWorker.h", False),
    ("vxm_model_data", "protocol/FrameBuilders.h", False),
    ("vxm_protocol", "model/data/CKTV_Data.h", False),
    ("vxm_protocol", "comm/CKTVCommand.h", False),
    ("vxm_sim", "comm/IHidBackend.h", True),
    ("vxm_sim", "comm/CKTVCommand.h", False),
    ("vxm_sim", "model/data/CFilter.h", False),
    ("vxm_comm", "sim/CSimulator.h", False),
    ("vxm_comm", "app/CVXM350View.h", False),
    ("vxm_comm", "protocol/FrameBuilders.h", True),
    ("vxm_app", "protocol/FrameBuilders.h", False),
    ("vxm_app", "comm/CDeviceOperations.h", True),
    ("vxm_res", "controls/base/CControlWnd.h", False),
    ("vxm_controls", "model/data/CFilter.h", True),
    ("vxm_controls", "controls/gallery/CGallery.h", False),
    ("vxm_controls", "pages/output/COutputDlg.h", False),
    ("vxm_controls", "comm/CKTVCommand.h", False),
    ("vxm_pages_output", "pages/input/CMixInPutCom.h", False),
    ("vxm_pages_output", "app/CVXM350View.h", False),
    ("vxm_tables", "comm/CDeviceSession.h", False),
]


def compile_commands():
    """The compile command of one of each library's own sources, by library."""
    with open(os.path.join(BUILD, "compile_commands.json"), encoding="utf-8") as db:
        entries = json.load(db)
    commands = {}
    for entry in entries:
        if "_autogen" in entry["file"]:
            continue
        args = shlex.split(entry["command"])
        output = args[args.index("-o") + 1] if "-o" in args else ""
        marker = "CMakeFiles/"
        if marker not in output:
            continue
        target = output.split(marker, 1)[1].split(".dir/", 1)[0]
        commands.setdefault(target, (entry["directory"], args, entry["file"]))
    return commands


def planted_command(args, source, planted):
    """args with the source, the output and the dependency file swapped for a syntax check
    of planted."""
    result = []
    skip = 0
    for arg in args:
        if skip:
            skip -= 1
            continue
        if arg in ("-o", "-MT", "-MF"):
            skip = 1
            continue
        if arg in ("-c", "-MD", source) or arg.endswith("ccache"):
            continue
        result.append(arg)
    return result + ["-fsyntax-only", planted]


class IncludeFenceTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.commands = compile_commands()

    def test_every_core_library_is_in_the_compile_database(self):
        for target in CORE:
            self.assertIn(target, self.commands)

    def test_planted_includes_compile_only_where_the_table_allows(self):
        with tempfile.TemporaryDirectory() as tmp:
            for number, (target, include, allowed) in enumerate(CASES):
                with self.subTest(target=target, include=include):
                    # A planted include of a header that no longer exists would prove nothing.
                    self.assertTrue(os.path.isfile(os.path.join(ROOT, include)), include)
                    if target not in self.commands:
                        self.assertNotIn(target, CORE)
                        continue  # a GUI library in a build without the GUI
                    directory, args, source = self.commands[target]
                    planted = os.path.join(tmp, f"Planted{number}.cpp")
                    with open(planted, "w", encoding="utf-8") as text:
                        text.write(f'#include "{include}"\n')
                    result = subprocess.run(planted_command(args, source, planted),
                                            cwd=directory, capture_output=True, text=True,
                                            check=False, timeout=120)
                    if allowed:
                        self.assertEqual(result.returncode, 0, result.stderr)
                    else:
                        self.assertNotEqual(result.returncode, 0,
                                            f"{target} compiles an include of {include}")
                        self.assertIn(include, result.stderr)
                        self.assertRegex(result.stderr, "No such file|file not found")


if __name__ == "__main__":
    unittest.main()
