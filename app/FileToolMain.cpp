// vxm350-file check FILE
// vxm350-file save KIND OUT      KIND: preset, all-presets, output-map or mode
// Outside checks of the PC files without the program's window and without any device.
// "check" loads FILE into a fresh model through the document's routines, the kind chosen
// by the extension as the program's file dialogs have it (.kzas, .kzaa, .jnvc), and prints
// one line: the kind, the live preset name and the lock state, or the message the program
// would show for a refused file. "save" writes the start-up state as a file of the kind.
// Exit status: 0 loaded or written, 1 refused or not written, 2 a bad command line.
#include "app/CPresetFileIo.h"
#include "app/CVXM350App.h"
#include "app/CVXM350Doc.h"
#include "model/image/ModelGlobals.h"
#include "model/image/ParamImages.h"
#include "model/image/TextFields.h"

#include <QString>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

namespace {

constexpr const char* KIND_NAMES[] = {"preset", "all-presets", "output-map", "mode"};
constexpr const char* KIND_TEXTS[] = {"one preset", "all presets", "output map", "mode file"};

int Usage()
{
    std::fprintf(stderr, "usage: vxm350-file check FILE\n"
                         "       vxm350-file save preset|all-presets|output-map|mode OUT\n");
    return 2;
}

std::optional<PresetFileKind> KindFromName(const char* pszName)
{
    for (int i = 0; i < 4; ++i)
        if (std::strcmp(pszName, KIND_NAMES[i]) == 0)
            return static_cast<PresetFileKind>(i);
    return std::nullopt;
}

const char* KindText(PresetFileKind eKind)
{
    return KIND_TEXTS[static_cast<int>(eKind)];
}

int Check(const QString& strPath)
{
    const std::optional<PresetFileKind> kind = CPresetFileIo::KindFromPath(strPath);
    if (!kind) {
        std::fprintf(stderr, "vxm350-file: %s: not a .kzas, .kzaa or .jnvc file\n",
                     strPath.toLocal8Bit().constData());
        return 2;
    }
    CVXM350Doc doc;
    if (!CPresetFileIo::Load(doc, *kind, strPath)) {
        std::printf("%s\n", std::string(CPresetFiles::ReadErrorText(*kind)).c_str());
        return 1;
    }
    const std::string strName = BytesToText(g_ParamImage.Data(), ParamImage::NAME_SIZE);
    std::printf("%s, name \"%s\", %s\n", KindText(*kind), strName.c_str(),
                g_bDeviceLocked ? "locked" : "unlocked");
    return 0;
}

int Save(PresetFileKind eKind, const QString& strPath)
{
    CVXM350Doc doc;
    if (!CPresetFileIo::Save(doc, eKind, strPath)) {
        const std::string_view strMessage = CPresetFiles::SaveErrorText(eKind);
        std::printf("%s\n",
                    strMessage.empty() ? "Save mode file error!" : std::string(strMessage).c_str());
        return 1;
    }
    std::printf("%s, %zu bytes\n", KindText(eKind), CPresetFiles::FileSize(eKind));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // The start-up state: the reset image and settings, as the program has them before it
    // reads a device.
    CVXM350App::ResetProgramState();
    if (argc == 3 && std::strcmp(argv[1], "check") == 0)
        return Check(QString::fromLocal8Bit(argv[2]));
    if (argc == 4 && std::strcmp(argv[1], "save") == 0) {
        const std::optional<PresetFileKind> kind = KindFromName(argv[2]);
        if (!kind)
            return Usage();
        return Save(*kind, QString::fromLocal8Bit(argv[3]));
    }
    return Usage();
}
