#!/usr/bin/env python3
"""The include fences: scripts/check-layers passes on the tree and fails, naming the file and
line, on includes planted against the layer table (in a copy of the table, never in the
tree itself)."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.abspath(sys.argv.pop(1) if len(sys.argv) > 1 else
                       os.path.join(os.path.dirname(__file__), "..", ".."))
SCRIPT = os.path.join(ROOT, "scripts", "check-layers")

# (file, its text, whether the include is against the table)
PLANTED = [
    ("model/image/Planted.h", '#include "comm/CKTVCommand.h"\n', True),
    ("model/data/Planted.cpp", '// the model names what to send\n#include "comm/CLinkWorker.h"\n', True),
    ("protocol/Planted.cpp", '#include "model/data/CKTV_Data.h"\n', True),
    ("platform/Planted.h", "#include <platform/qt/CMsgWnd.h>\n", True),
    ("sim/Planted.h", '#include "comm/CKTVCommand.h"\n', True),
    ("controls/base/Planted.h", '#include "controls/graph/CFStatic.h"\n', True),
    ("comm/Planted.h", '#include "app/CVXM350View.h"\n', True),
    ("app/Planted.cpp", '// the view builds no frame\n#include "protocol/FrameBuilders.h"\n', True),
    ("model/image/Climbs.h", '#include "../../comm/CKTVCommand.h"\n', True),
    ("sim/Allowed.h", '#include "comm/IHidBackend.h"\n#include "platform/CEvent.h"\n', False),
    ("comm/Allowed.h", '#include "comm/CKTVCommand.h"\n#include <vector>\n#include "Local.h"\n'
     '#include "protocol/FrameBuilders.h"\n', False),
    ("platform/qt/Allowed.h", '#include "platform/CEvent.h"\n#include <QWidget>\n', False),
    ("tests/Allowed.cpp", '#include "app/CVXM350View.h"\n', False),
]


def run(root):
    return subprocess.run([sys.executable, SCRIPT, "--root", root], capture_output=True,
                          text=True, check=False)


class LayerCheckTest(unittest.TestCase):
    def test_the_tree_keeps_the_table(self):
        result = run(ROOT)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)

    def test_planted_includes_fail_with_the_offending_line(self):
        with tempfile.TemporaryDirectory() as tmp:
            os.makedirs(os.path.join(tmp, "docs"))
            shutil.copy(os.path.join(ROOT, "docs", "ARCHITECTURE.md"), os.path.join(tmp, "docs"))
            for rel, text, _ in PLANTED:
                os.makedirs(os.path.dirname(os.path.join(tmp, rel)), exist_ok=True)
                with open(os.path.join(tmp, rel), "w", encoding="utf-8") as source:
                    source.write(text)
            result = run(tmp)
            self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
            for rel, text, bad in PLANTED:
                line = len(text.splitlines())
                with self.subTest(rel):
                    if bad:
                        self.assertIn(f"{rel}:{line}: {text.splitlines()[-1]}", result.stdout)
                    else:
                        self.assertNotIn(rel, result.stdout)

    def test_a_missing_table_is_an_error_not_a_pass(self):
        with tempfile.TemporaryDirectory() as tmp:
            os.makedirs(os.path.join(tmp, "docs"))
            with open(os.path.join(tmp, "docs", "ARCHITECTURE.md"), "w", encoding="utf-8") as doc:
                doc.write("# Architecture\n")
            self.assertEqual(run(tmp).returncode, 2)


def stage(out, *args):
    return subprocess.run([sys.executable, SCRIPT, "--root", ROOT, "--stage", out, *args],
                          capture_output=True, text=True, check=False)


class StageTest(unittest.TestCase):
    """The build's include folder of a target: its row and nothing else."""

    def test_a_folder_shows_its_row_down_to_single_files(self):
        with tempfile.TemporaryDirectory() as tmp:
            out = os.path.join(tmp, "sim")
            result = stage(out, "--sources", "sim/CSimulator.cpp", "--within", "platform",
                           "comm/IHidBackend.h")
            self.assertEqual(result.returncode, 0, result.stderr)
            self.assertIn("fence=sim;comm/IHidBackend.h;comm/IHidDevice.h;model/image;platform",
                          result.stdout)
            for rel, shown in [
                ("sim/CSimulator.h", True),
                ("comm/IHidBackend.h", True),
                ("comm/CKTVCommand.h", False),
                ("model/image/ParamImage.h", True),
                ("model/data", False),
                ("platform/CEvent.h", True),
                ("platform/qt", False),  # a folder of the table below an allowed one
                ("protocol", False),
            ]:
                with self.subTest(rel):
                    self.assertEqual(os.path.exists(os.path.join(out, rel)), shown)
            self.assertIn("listed=platform", result.stdout)

    def test_an_entry_kept_inside_is_seen_by_its_folder_and_not_shown_to_its_users(self):
        with tempfile.TemporaryDirectory() as tmp:
            out = os.path.join(tmp, "comm")
            result = stage(out, "--sources", "comm/CDeviceOperations.cpp", "--within",
                           "protocol", "model/image", "platform", "--stage-shown", out + ".shown")
            self.assertEqual(result.returncode, 0, result.stderr)
            self.assertIn("fence=comm;model/data;protocol;model/image;platform", result.stdout)
            self.assertIn("shown=comm;model/data;model/image;platform", result.stdout)
            self.assertTrue(os.path.exists(os.path.join(out, "protocol", "FrameBuilders.h")))
            self.assertTrue(os.path.exists(os.path.join(out + ".shown", "comm")))
            self.assertFalse(os.path.exists(os.path.join(out + ".shown", "protocol")))
            # A user above that may not include the folder is not refused the library.
            app = os.path.join(tmp, "app")
            result = stage(app, "--sources", "app/CVXM350View.cpp", "--within",
                           "comm", "model/data", "model/image", "platform")
            self.assertEqual(result.returncode, 0, result.stderr)
            self.assertFalse(os.path.exists(os.path.join(app, "protocol")))

    def test_a_link_showing_more_than_the_row_is_refused(self):
        with tempfile.TemporaryDirectory() as tmp:
            result = stage(os.path.join(tmp, "data"), "--sources", "model/data/CFilter.cpp",
                           "--within", "model/image", "comm")
            self.assertEqual(result.returncode, 1)
            self.assertIn("shows comm", result.stderr)
            self.assertFalse(os.path.exists(os.path.join(tmp, "data")))

    def test_a_folder_it_did_not_make_is_left_alone(self):
        with tempfile.TemporaryDirectory() as tmp:
            keep = os.path.join(tmp, "keep.txt")
            open(keep, "w", encoding="utf-8").close()
            result = stage(tmp, "--sources", "platform/CLog.cpp")
            self.assertEqual(result.returncode, 1)
            self.assertTrue(os.path.exists(keep))


if __name__ == "__main__":
    unittest.main()
