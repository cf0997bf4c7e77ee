#!/usr/bin/env python3
"""Members of windows are private: scripts/check-members passes on the view's and the pages'
headers, and names the file, line and member of every public data member planted in a copy
(never in the tree itself), while records of values and everything that is no data member
pass."""
import os
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.abspath(sys.argv.pop(1) if len(sys.argv) > 1 else
                       os.path.join(os.path.dirname(__file__), "..", ".."))
SCRIPT = os.path.join(ROOT, "scripts", "check-members")

# (header text, the members reported as CLASS::MEMBER at their line, in order)
PLANTED = {
    "a page's pointers after its operations": (
        "class CPage : public CMsgWnd<QWidget>\n{\n    Q_OBJECT\n\npublic:\n"
        "    explicit CPage(IInputHost& host);\n    void Refresh();\n\n"
        "    IInputHost* m_pView;\n    CKTV_Data* m_pData = nullptr;\n\n"
        "protected:\n    void paintEvent(QPaintEvent* pEvent) override;\n};\n",
        [(9, "CPage::m_pView"), (10, "CPage::m_pData")]),
    "several declarators, arrays and brace initialisers": (
        "class CColumn\n{\npublic:\n    int m_nLeft, m_nRight;\n"
        "    std::array<int, 16> m_nLevel{};\n    CBitButton m_btn[12];\n};\n",
        [(4, "CColumn::m_nLeft"), (4, "CColumn::m_nRight"), (5, "CColumn::m_nLevel"),
         (6, "CColumn::m_btn")]),
    "a struct that is an object": (
        "struct CStrip : QWidget\n{\n    int m_nChannel = 0;\n};\n"
        "struct CHolder\n{\n    CHolder();\n    QString m_strName;\n};\n"
        "struct CShape\n{\n    virtual ~CShape() = default;\n    int m_nSides;\n};\n",
        [(3, "CStrip::m_nChannel"), (8, "CHolder::m_strName"), (13, "CShape::m_nSides")]),
    "a public static variable, a pointer to a function and to a member function": (
        "class CDialog\n{\npublic:\n    static int s_nOpen;\n    void (*m_pfnDone)(int);\n"
        "    CFilter* (CKTV_OutData::*m_pfnFilter)() const;\n};\n",
        [(4, "CDialog::s_nOpen"), (5, "CDialog::m_pfnDone"), (6, "CDialog::m_pfnFilter")]),
    "a nested window class and the member after a record's body": (
        "class COuter\n{\npublic:\n    class CInner : public QWidget\n    {\n    public:\n"
        "        int m_nValue;\n    };\n    struct Faces\n    {\n        UINT nNormal;\n"
        "    } m_faces;\n};\n",
        [(7, "COuter::CInner::m_nValue"), (12, "COuter::m_faces")]),
    "members that are private, protected, or after private slots": (
        "class CPage : public QWidget\n{\n    Q_OBJECT\npublic:\n    void Show();\n"
        "protected:\n    int m_nShown = 0;\nprivate slots:\n    void OnTimer();\nprivate:\n"
        "    IInputHost* m_pView;\n    std::unique_ptr<Controls> m_pCtl;\n};\n", []),
    "functions, constants, types and things that only look like members": (
        "class CPage : public QWidget\n{\npublic:\n    static constexpr UINT IDD = 382;\n"
        "    static const std::array<RowIds, 16> kRowIds;\n    enum class Part { None, Edit };\n"
        "    using Base = QWidget;\n    friend class CPageTest;\n"
        "    CPage& operator=(const CPage&) = delete;\n    bool operator==(const CPage&) const;\n"
        "    int Value() const { return m_n; } // int m_nNot;\n"
        "    QString Text() const { return QStringLiteral(\"int m_n;\"); }\n"
        "    template <class Fn>\n    void ForEach(Fn fn);\n"
        "    CPage(int n = 0) : m_n(n) {}\n    /* int m_nCommented; */\n"
        "#define PAGE_FIELD int m_nMacro;\n"
        "private:\n    int m_n;\n};\n", []),
    "records of values keep their fields open": (
        "struct RowIds\n{\n    UINT nToggle, nEdit;\n};\n"
        "struct SpeakerSlot\n{\n    CNumEdit* pEdit = nullptr;\n"
        "    bool operator==(const SpeakerSlot&) const = default;\n};\n"
        "struct InputPageState\n{\n    CInPutDlg* pInputPage = nullptr;\n"
        "    void Reset() { *this = InputPageState{}; }\n};\n"
        "namespace pages {\nstruct MixSourceSwitch\n{\n    int nChannel = 0;\n};\n}\n", []),
}


def run(root, *headers):
    return subprocess.run([sys.executable, SCRIPT, "--root", root, *headers],
                          capture_output=True, text=True, check=False)


class MemberCheckTest(unittest.TestCase):
    def test_the_views_and_the_pages_headers_have_no_public_data_member(self):
        result = run(ROOT)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)

    def test_planted_headers(self):
        with tempfile.TemporaryDirectory() as tmp:
            for k, (case, (text, expected)) in enumerate(PLANTED.items()):
                with self.subTest(case):
                    rel = os.path.join("pages", "input", f"Planted{k}.h")
                    os.makedirs(os.path.join(tmp, "pages", "input"), exist_ok=True)
                    with open(os.path.join(tmp, rel), "w", encoding="utf-8") as header:
                        header.write("// planted\n#pragma once\n\n" + text)
                    result = run(tmp, rel)
                    lines = [f"{rel}:{line + 3}: {member} is a public data member"
                             for line, member in expected]
                    self.assertEqual(result.stdout.splitlines(), lines, result.stderr)
                    self.assertEqual(result.returncode, 1 if expected else 0, result.stderr)

    def test_the_default_set_reads_the_pages_and_the_view(self):
        with tempfile.TemporaryDirectory() as tmp:
            for rel in ("pages/output/CPlanted.h", "app/CVXM350ViewPlanted.h", "app/CPlantedRole.h",
                        "app/CPlantedDlg.h"):
                os.makedirs(os.path.dirname(os.path.join(tmp, rel)), exist_ok=True)
                with open(os.path.join(tmp, rel), "w", encoding="utf-8") as header:
                    header.write("class CPlanted\n{\npublic:\n    int m_n;\n};\n")
            result = run(tmp)
            self.assertEqual(result.returncode, 1)
            self.assertEqual(sorted(line.split(":")[0] for line in result.stdout.splitlines()),
                             ["app/CPlantedRole.h", "app/CVXM350ViewPlanted.h",
                              "pages/output/CPlanted.h"])

    def test_no_header_is_an_error_not_a_pass(self):
        with tempfile.TemporaryDirectory() as tmp:
            self.assertEqual(run(tmp).returncode, 2)


if __name__ == "__main__":
    unittest.main()
