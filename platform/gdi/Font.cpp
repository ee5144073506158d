// Fonts: face names of the program's data mapped to installed faces, metrics in whole
// pixels, character advances and the application object that fonts need.
#include "platform/gdi/DC.h"
#include "platform/gdi/DCInternal.h"
#include "platform/gdi/GdiPrivate.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QRawFont>
#include <QScreen>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <unordered_map>

namespace pvgdi {

void PrepareTextRendering()
{
    // Qt draws glyphs up to this size in pixels from its glyph cache and fills larger ones as
    // outlines. The Qt the program runs on draws nothing at all for a cached glyph above 64
    // pixels (text of a page bitmap at printer resolution, large lettering), so the cache stays
    // at that size, also where the environment asks for a larger one. Printers and PDF files
    // get their text as text either way.
    const char* asked = std::getenv("QT_MAX_CACHED_GLYPH_SIZE");
    if (!asked || std::atoi(asked) > 64 || std::atoi(asked) <= 0)
        setenv("QT_MAX_CACHED_GLYPH_SIZE", "64", 1);
}

void ApplicationObjectMade()
{
    std::setlocale(LC_NUMERIC, "C");
}

void EnsureGuiApplication()
{
    if (QGuiApplication::instance())
        return;
    PrepareTextRendering();
    // Code that draws without windows (tests, command-line tools) still needs fonts. The
    // application object is a widgets one, so that the window layer can take it over when
    // it starts later.
    if (!std::getenv("QT_QPA_PLATFORM") && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "pedivar";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    (void)app;
    ApplicationObjectMade();
}

int ScreenPPI()
{
    EnsureGuiApplication();
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        int ppi = int(std::lround(screen->logicalDotsPerInchY()));
        if (ppi >= 50 && ppi <= 1000)
            return ppi;
    }
    return 96;
}

namespace {

struct Substitute {
    const char* name;
    const char* face;
};

// Faces the program's data names, mapped to metric-compatible installed faces where there
// are any, else to the closest in look.
const Substitute kSubstitutes[] = {
    {"arial", "Liberation Sans"},
    {"helvetica", "Liberation Sans"},
    {"ms sans serif", "Liberation Sans"},
    {"ms shell dlg", "Liberation Sans"},
    {"ms shell dlg 2", "Liberation Sans"},
    {"microsoft sans serif", "Liberation Sans"},
    {"system", "Liberation Sans"},
    {"arial narrow", "Liberation Sans Narrow"},
    {"times new roman", "Liberation Serif"},
    {"times", "Liberation Serif"},
    {"ms serif", "Liberation Serif"},
    {"courier new", "Liberation Mono"},
    {"courier", "Liberation Mono"},
    {"fixedsys", "Liberation Mono"},
    {"terminal", "Liberation Mono"},
    {"lucida console", "DejaVu Sans Mono"},
    {"consolas", "DejaVu Sans Mono"},
    {"verdana", "DejaVu Sans"},
    {"tahoma", "DejaVu Sans"},
    {"segoe ui", "DejaVu Sans"},
    {"trebuchet ms", "DejaVu Sans"},
    {"lucida sans unicode", "DejaVu Sans"},
    {"georgia", "DejaVu Serif"},
    {"book antiqua", "DejaVu Serif"},
    {"palatino linotype", "DejaVu Serif"},
    {"garamond", "Liberation Serif"},
    {"century gothic", "DejaVu Sans"},
    {"comic sans ms", "DejaVu Sans"},
    {"arial black", "DejaVu Sans"},
    {"impact", "DejaVu Sans Condensed"},
};

// Average character width as the classic metrics define it: lowercase letters and the space
// weighted by how often they occur in English text. The fonts' own averages count every
// glyph and come out much wider.
double WeightedAverageWidth(const QRawFont& raw)
{
    static const int weights[27] = {64, 14, 27, 35, 100, 20, 14, 42, 63, 3, 6,  35, 20, 56,
                                    56, 17, 4,  49, 56,  71, 31, 10, 18, 3, 18, 2,  166};
    QString chars = QStringLiteral("abcdefghijklmnopqrstuvwxyz ");
    QList<quint32> glyphs = raw.glyphIndexesForString(chars);
    if (glyphs.size() != 27)
        return raw.averageCharWidth();
    for (int i = 0; i < 26; ++i)
        if (glyphs[i] == 0)
            return raw.averageCharWidth();
    QList<QPointF> adv = raw.advancesForGlyphIndexes(glyphs);
    double sum = 0;
    for (int i = 0; i < 27 && i < adv.size(); ++i)
        sum += adv[i].x() * weights[i];
    return sum / 1000.0;
}

QString Lower(const char* s)
{
    return QString::fromUtf8(s).trimmed().toLower();
}

bool FamilyInstalled(const QString& family)
{
    static std::map<QString, bool> known;
    auto it = known.find(family);
    if (it != known.end())
        return it->second;
    bool found = false;
    for (const QString& f : QFontDatabase::families())
        if (f.compare(family, Qt::CaseInsensitive) == 0) {
            found = true;
            break;
        }
    known[family] = found;
    return found;
}

QString DefaultFamily(BYTE pitchAndFamily)
{
    if ((pitchAndFamily & 0x03) == FIXED_PITCH || (pitchAndFamily & 0xF0) == FF_MODERN)
        return "Liberation Mono";
    if ((pitchAndFamily & 0xF0) == FF_ROMAN)
        return "Liberation Serif";
    return "Liberation Sans";
}

QString ResolveFamily(const char* face, BYTE pitchAndFamily)
{
    QString lower = Lower(face);
    if (lower.isEmpty())
        return DefaultFamily(pitchAndFamily);
    for (const auto& s : kSubstitutes)
        if (lower == QLatin1String(s.name) && FamilyInstalled(QString::fromLatin1(s.face)))
            return QString::fromLatin1(s.face);
    QString name = QString::fromUtf8(face).trimmed();
    if (FamilyInstalled(name))
        return name;
    return DefaultFamily(pitchAndFamily);
}

}  // namespace

QFont MakeQFont(const LOGFONT& lf)
{
    EnsureGuiApplication();
    char face[LF_FACESIZE + 1] = {};
    std::memcpy(face, lf.lfFaceName, LF_FACESIZE);
    QFont font(ResolveFamily(face, lf.lfPitchAndFamily));
    // Outlines without hinting: advances then scale with the pixel size, so that layout at
    // one resolution agrees with layout at another.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferOutline | QFont::PreferQuality));
    LONG weight = lf.lfWeight <= 0 ? FW_NORMAL : std::min<LONG>(lf.lfWeight, 1000);
    font.setWeight(QFont::Weight(weight));
    font.setItalic(lf.lfItalic != 0);
    font.setUnderline(lf.lfUnderline != 0);
    font.setStrikeOut(lf.lfStrikeOut != 0);
    if ((lf.lfPitchAndFamily & 0x03) == FIXED_PITCH)
        font.setFixedPitch(true);
    // Negative heights are the character height (em) in pixels, positive ones the cell
    // height (ascent + descent), zero a default size.
    long height = lf.lfHeight;
    int pixels;
    if (height < 0) {
        pixels = int(std::min<long>(-height, 20000));
    } else {
        long cell = height == 0 ? 16 : std::min<long>(height, 20000);
        QFont probe = font;
        probe.setPixelSize(1000);
        QRawFont raw = QRawFont::fromFont(probe);
        double ratio =
            raw.isValid() && raw.ascent() + raw.descent() > 0 ? 1000.0 / (raw.ascent() + raw.descent()) : 0.87;
        pixels = std::max(1, int(std::lround(cell * ratio)));
    }
    font.setPixelSize(std::max(1, pixels));
    if (lf.lfWidth > 0) {
        // A width that is the font's own average (as measured here) leaves it unstretched.
        QRawFont raw = QRawFont::fromFont(font);
        double avg = raw.isValid() ? WeightedAverageWidth(raw) : 0;
        if (avg > 0 && std::lround(avg) != lf.lfWidth)
            font.setStretch(std::clamp(int(std::lround(lf.lfWidth * 100.0 / avg)), 1, 4000));
    }
    return font;
}

bool FontToQFont(HFONT hFont, QFont* out)
{
    GdiObj* obj = ObjFromHandle(hFont);
    if (!obj || obj->kind != ObjKind::Font)
        return false;
    if (out)
        *out = MakeQFont(obj->font);
    return true;
}

struct FontInfo {
    LOGFONT lf{};
    QFont font;
    std::vector<QRawFont> faces;  // requested face, then stand-ins for missing characters
    TEXTMETRIC tm{};
    double underlinePos = 0;
    double lineThickness = 1;
    std::unordered_map<char32_t, ShapedGlyph> cache;
};

namespace {

// Faces tried, in order, for characters the requested face lacks.
const char* const kFallbackFamilies[] = {"DejaVu Sans", "DejaVu Serif", "Liberation Sans", "DejaVu Sans Mono"};

void MakeMetrics(FontInfo& fi)
{
    const QRawFont& raw = fi.faces[0];
    TEXTMETRIC& tm = fi.tm;
    double em = raw.pixelSize();
    tm.tmAscent = LONG(std::ceil(raw.ascent() - 0.01));
    tm.tmDescent = LONG(std::ceil(raw.descent() - 0.01));
    tm.tmHeight = tm.tmAscent + tm.tmDescent;
    tm.tmInternalLeading = std::max<LONG>(0, tm.tmHeight - LONG(std::lround(em)));
    tm.tmExternalLeading = LONG(std::lround(std::max(0.0, raw.leading())));
    tm.tmAveCharWidth = LONG(std::lround(WeightedAverageWidth(raw)));
    tm.tmMaxCharWidth = LONG(std::lround(raw.maxCharWidth()));
    tm.tmWeight = fi.lf.lfWeight <= 0 ? FW_NORMAL : fi.lf.lfWeight;
    tm.tmOverhang = 0;
    tm.tmDigitizedAspectX = 96;
    tm.tmDigitizedAspectY = 96;
    tm.tmFirstChar = 0x20;
    tm.tmLastChar = 0xFFFC;
    tm.tmDefaultChar = 0x1F;
    tm.tmBreakChar = 0x20;
    tm.tmItalic = fi.lf.lfItalic ? 1 : 0;
    tm.tmUnderlined = fi.lf.lfUnderline ? 1 : 0;
    tm.tmStruckOut = fi.lf.lfStrikeOut ? 1 : 0;
    // The pitch bit set means variable pitch, as the classic structure has it.
    bool fixed = QFontInfo(fi.font).fixedPitch();
    BYTE family = fi.lf.lfPitchAndFamily & 0xF0;
    if (family == FF_DONTCARE)
        family = fixed ? FF_MODERN : FF_SWISS;
    tm.tmPitchAndFamily = BYTE(family | (fixed ? 0 : TMPF_FIXED_PITCH) | TMPF_VECTOR | TMPF_TRUETYPE);
    tm.tmCharSet = fi.lf.lfCharSet;
    fi.underlinePos = raw.underlinePosition();
    fi.lineThickness = std::max(1.0, raw.lineThickness());
}

}  // namespace

const FontInfo* GetFontInfo(const LOGFONT& lfIn)
{
    LOGFONT lf = lfIn;
    lf.lfFaceName[LF_FACESIZE - 1] = 0;
    // Fields that do not change the glyphs are left out of the key.
    std::string key(reinterpret_cast<const char*>(&lf), offsetof(LOGFONT, lfFaceName));
    key.append(lf.lfFaceName, strnlen(lf.lfFaceName, LF_FACESIZE));
    static std::unordered_map<std::string, std::unique_ptr<FontInfo>> fonts;
    auto it = fonts.find(key);
    if (it != fonts.end())
        return it->second.get();
    // Zooming makes a new size for every step; the cache starts afresh rather than grow
    // without end (callers hold a font only for the call that asked for it).
    if (fonts.size() >= 1024)
        fonts.clear();
    auto fi = std::make_unique<FontInfo>();
    fi->lf = lf;
    fi->font = MakeQFont(lf);
    QRawFont raw = QRawFont::fromFont(fi->font);
    if (!raw.isValid()) {
        QFont fallback = fi->font;
        fallback.setFamily("DejaVu Sans");
        raw = QRawFont::fromFont(fallback);
    }
    fi->faces.push_back(raw);
    MakeMetrics(*fi);
    FontInfo* result = fi.get();
    fonts.emplace(std::move(key), std::move(fi));
    return result;
}

const TEXTMETRIC& FontMetrics(const FontInfo* font)
{
    return font->tm;
}
QFont FontQFont(const FontInfo* font)
{
    return font->font;
}
QRawFont FontFace(const FontInfo* font, int face)
{
    return face >= 0 && size_t(face) < font->faces.size() ? font->faces[size_t(face)] : font->faces[0];
}
double FontUnderlinePosition(const FontInfo* font)
{
    return font->underlinePos;
}
double FontLineThickness(const FontInfo* font)
{
    return font->lineThickness;
}
int FontEscapement(const FontInfo* font)
{
    return font->lf.lfEscapement;
}

std::u32string DecodeUtf8(const char* text, size_t length)
{
    std::u32string out;
    out.reserve(length);
    const auto* s = reinterpret_cast<const unsigned char*>(text);
    size_t i = 0;
    while (i < length) {
        unsigned char c = s[i];
        char32_t cp;
        size_t extra;
        if (c < 0x80) {
            cp = c;
            extra = 0;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F;
            extra = 1;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F;
            extra = 2;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07;
            extra = 3;
        } else {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        bool ok = true;
        for (size_t k = 1; k <= extra; ++k) {
            if (i + k >= length || (s[i + k] & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (s[i + k] & 0x3F);
        }
        if (!ok || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

namespace {

ShapedGlyph LookUp(FontInfo* fi, char32_t c)
{
    auto it = fi->cache.find(c);
    if (it != fi->cache.end())
        return it->second;
    ShapedGlyph g{0, 0, 0, 0};
    QString s = QString::fromUcs4(&c, 1);
    bool found = false;
    for (size_t face = 0;; ++face) {
        if (face == fi->faces.size()) {
            if (face > std::size(kFallbackFamilies))
                break;
            QFont f = fi->font;
            f.setFamily(QString::fromLatin1(kFallbackFamilies[face - 1]));
            QRawFont raw = QRawFont::fromFont(f);
            if (!raw.isValid())
                break;
            fi->faces.push_back(raw);
        }
        QList<quint32> glyphs = fi->faces[face].glyphIndexesForString(s);
        if (!glyphs.isEmpty() && glyphs[0] != 0) {
            g.face = int(face);
            g.glyph = glyphs[0];
            found = true;
            break;
        }
    }
    if (!found) {
        QList<quint32> glyphs = fi->faces[0].glyphIndexesForString(s);
        g.face = 0;
        g.glyph = glyphs.isEmpty() ? 0 : glyphs[0];
    }
    QList<QPointF> adv = fi->faces[size_t(g.face)].advancesForGlyphIndexes(QList<quint32>{g.glyph});
    double a = adv.isEmpty() ? 0 : adv[0].x();
    // Control characters take no room.
    if (c < 0x20)
        a = 0;
    g.advance = int(std::lround(a));
    fi->cache.emplace(c, g);
    return g;
}

}  // namespace

void ShapeText(const FontInfo* font, const std::u32string& text, std::vector<ShapedGlyph>& out)
{
    auto* fi = const_cast<FontInfo*>(font);
    out.clear();
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        ShapedGlyph g = LookUp(fi, text[i]);
        g.charIndex = int(i);
        out.push_back(g);
    }
}

int CharAdvance(const FontInfo* font, char32_t c)
{
    return LookUp(const_cast<FontInfo*>(font), c).advance;
}

ABC CharABC(const FontInfo* font, char32_t c)
{
    ShapedGlyph g = LookUp(const_cast<FontInfo*>(font), c);
    QRectF box = font->faces[size_t(g.face)].boundingRect(g.glyph);
    ABC abc{0, UINT(std::max(0, g.advance)), 0};
    if (box.width() > 0) {
        int a = int(std::floor(box.left() + 0.5));
        int b = std::max(1, int(std::lround(box.width())));
        abc.abcA = a;
        abc.abcB = UINT(b);
        abc.abcC = g.advance - a - b;
    }
    return abc;
}

}  // namespace pvgdi

using namespace pvgdi;

CString GetSubstituteFaceName(LPCTSTR lpszFaceName)
{
    EnsureGuiApplication();
    return CString(ResolveFamily(lpszFaceName ? lpszFaceName : "", 0).toUtf8().constData());
}

int EnumFontFamiliesEx(HDC, const LOGFONT* pLogFont, FONTENUMPROC lpProc, LPARAM lParam, DWORD)
{
    EnsureGuiApplication();
    if (!lpProc)
        return 0;
    QString wanted =
        pLogFont ? QString::fromUtf8(pLogFont->lfFaceName, int(strnlen(pLogFont->lfFaceName, LF_FACESIZE))) : QString();
    bool fixedOnly = pLogFont && (pLogFont->lfPitchAndFamily & 0x03) == FIXED_PITCH;
    int result = 1;
    for (const QString& family : QFontDatabase::families()) {
        if (!wanted.isEmpty() && family.compare(wanted, Qt::CaseInsensitive) != 0)
            continue;
        if (QFontDatabase::isPrivateFamily(family))
            continue;
        bool fixed = QFontDatabase::isFixedPitch(family);
        if (fixedOnly && !fixed)
            continue;
        QByteArray name = family.toUtf8();
        if (name.size() >= LF_FACESIZE)
            continue;  // cannot be named in a LOGFONT
        LOGFONT lf{};
        std::memcpy(lf.lfFaceName, name.constData(), size_t(name.size()));
        lf.lfWeight = FW_NORMAL;
        lf.lfCharSet = ANSI_CHARSET;
        lf.lfPitchAndFamily = BYTE(fixed ? FIXED_PITCH | FF_MODERN : VARIABLE_PITCH | FF_DONTCARE);
        LOGFONT sized = lf;
        sized.lfHeight = -16;
        TEXTMETRIC tm = FontMetrics(GetFontInfo(sized));
        DWORD type = QFontDatabase::isScalable(family) ? TRUETYPE_FONTTYPE : RASTER_FONTTYPE;
        result = lpProc(&lf, &tm, type, lParam);
        if (result == 0)
            break;
    }
    return result;
}
