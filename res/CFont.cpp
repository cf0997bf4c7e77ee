/*
 * Turns the tables' font requests (face name, signed height, weight) into QFonts. A face maps to
 * an ordered family list, and a positive cell height is scaled to an em by a per-family ratio
 * cached from the OS/2 metrics. CFont keeps the built QFont together with the height and weight as
 * they were requested.
 */
#include "res/CFont.h"

#include <QGuiApplication>
#include <QRawFont>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>

namespace {

constexpr const char* kLatinFamily = "Liberation Sans";
constexpr const char* kChineseFamily = "WenQuanYi Micro Hei";

// unitsPerEm / (usWinAscent + usWinDescent) of the face's first family, read once from
// its OS/2 table. Arial's figures stand in when the table cannot be read.
double CellToEmRatio(const QStringList& families)
{
    // Lookup, measurement and insertion all run under one lock, so concurrent callers share the
    // cache. Its key is the first family alone.
    static std::mutex mutex;
    static std::map<QString, double> cache;
    std::scoped_lock lock(mutex);
    const QString key = families.value(0);
    if (auto it = cache.find(key); it != cache.end())
        return it->second;

    // Fallback 2048 / 2288 ≈ 0.895. It stays when the font is invalid, the table is short or
    // unitsPerEm is zero, or the two fields sum to zero.
    double dRatio = 2048.0 / (1854.0 + 434.0);
    QFont probe;
    probe.setFamilies(families);
    probe.setPixelSize(100);
    const QRawFont raw = QRawFont::fromFont(probe);
    const QByteArray os2 = raw.isValid() ? raw.fontTable("OS/2") : QByteArray();
    // The two big-endian 16-bit fields at offsets 74 and 76 end at byte 78, so a shorter table is
    // never read.
    if (os2.size() >= 78 && raw.unitsPerEm() > 0) {
        const int nWinAscent = qFromBigEndian<quint16>(os2.constData() + 74);
        const int nWinDescent = qFromBigEndian<quint16>(os2.constData() + 76);
        if (nWinAscent + nWinDescent > 0)
            dRatio = raw.unitsPerEm() / double(nWinAscent + nWinDescent);
    }
    cache.emplace(key, dRatio);
    return dRatio;
}

bool SameFace(const char* a, const char* b)
{
    return QString::fromUtf8(a).compare(QString::fromUtf8(b), Qt::CaseInsensitive) == 0;
}

} // namespace

CFont::CFont() = default;
CFont::~CFont() = default;

QStringList CFont::FamiliesForFace(const char* pszFace)
{
    const char* pszLatinFaces[] = {
        "", "Arial", "MS Sans Serif", "Microsoft Sans Serif", "MS Shell Dlg", "Tahoma", "System"};
    const char* pszChineseFaces[] = {"宋体",     "SimSun",          "新宋体", "NSimSun",
                                     "微软雅黑", "Microsoft YaHei", "黑体",   "SimHei"};
    const char* face = pszFace != nullptr ? pszFace : "";
    for (const char* latin : pszLatinFaces) {
        if (SameFace(face, latin))
            return {kLatinFamily, "Arial", kChineseFamily};
    }
    if (SameFace(face, "Times New Roman"))
        return {"Liberation Serif", "Times New Roman", kChineseFamily};
    for (const char* chinese : pszChineseFaces) {
        if (SameFace(face, chinese))
            return {kChineseFamily, kLatinFamily};
    }
    // An unlisted face is tried first, with Liberation Sans and then the Chinese family behind it
    // for glyphs it lacks.
    return {QString::fromUtf8(face), kLatinFamily, kChineseFamily};
}

// For example, 12 points give 12 × 96 / 72 = 16 pixels, and 9 points give 12.
int CFont::PointsToPixels(int nPointSize)
{
    // MulDiv(points, 96, 72), rounded half away from zero.
    return static_cast<int>(std::lround(nPointSize * 96.0 / 72.0));
}

int CFont::QtWeight(int nWeight)
{
    if (nWeight <= 0)
        return QFont::Normal;
    return std::clamp(nWeight, 1, 1000);
}

int CFont::PixelSizeForHeight(int nHeight, const char* pszFace)
{
    if (nHeight < 0)
        return -nHeight;
    if (nHeight == 0)
        return 12; // the default height of a face asked for without one
    // For example, a cell of 16 with ratio 2048/2288 gives 14.32, which rounds to 14. The max
    // keeps a tiny cell from yielding a pixel size of 0.
    const double dEm = nHeight * CellToEmRatio(FamiliesForFace(pszFace));
    return std::max(1, static_cast<int>(std::lround(dEm)));
}

QFont CFont::MakeFont(int nHeight, int nWeight, const char* pszFace)
{
    QFont font;
    font.setFamilies(FamiliesForFace(pszFace));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(PixelSizeForHeight(nHeight, pszFace));
    font.setWeight(static_cast<QFont::Weight>(QtWeight(nWeight)));
    return font;
}

bool CFont::CreateFont(int nHeight, int nWeight, const char* pszFace)
{
    // Any earlier font is replaced, and the call reports success in every case.
    m_pFont = std::make_unique<QFont>(MakeFont(nHeight, nWeight, pszFace));
    m_nHeight = nHeight;
    m_nWeight = nWeight;
    return true;
}

bool CFont::CreatePointFont(int nPointSize, int nWeight, const char* pszFace)
{
    // The negated pixel count is taken as an em height, so 9 points give an em of 12 pixels.
    return CreateFont(-PointsToPixels(nPointSize), nWeight, pszFace);
}

void CFont::DeleteObject()
{
    m_pFont.reset();
    m_nHeight = 0;
    m_nWeight = 0;
}

const QFont& CFont::Font() const
{
    if (m_pFont != nullptr)
        return *m_pFont;
    // When no font was created, this builds a 12-pixel em normal-weight Arial mapping on first
    // use. It is never freed, so the returned reference stays valid.
    static const QFont* pDefault = nullptr;
    if (pDefault == nullptr)
        pDefault = new QFont(MakeFont(-12, 400)); // lives as long as the process
    return *pDefault;
}
