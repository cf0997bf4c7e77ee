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
    ("sim/Allowed.h", '#include "comm/IHidBackend.h"\n#include "platform/CEvent.h"\n', False),
    ("comm/Allowed.h", '#include "comm/CKTVCommand.h"\n#include <vector>\n#include "Local.h"\n', False),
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


if __name__ == "__main__":
    unittest.main()
