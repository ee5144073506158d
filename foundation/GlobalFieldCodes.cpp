#include "foundation/GlobalFieldCodes.h"

#include "foundation/Preferences.h"
#include "foundation/StringUtil.h"

#include <algorithm>
#include <cstring>
#include <ctime>
#include <set>

namespace {

CDateYMD g_printDate;

BOOL HasPrefix(const CString& option, LPCTSTR prefix, CString& value)
{
    const int n = int(strlen(prefix));
    if (option.GetLength() < n || option.Left(n).CompareNoCase(prefix) != 0)
        return FALSE;
    value = option.Mid(n);
    return TRUE;
}

CString FormatDateCode(const CDateYMD& date, const CStringArray& options, BOOL bExport)
{
    if (bExport)
        return date.Format(Prefs().m_strExportDateFormat);
    CString format = Prefs().m_strOutputDateFormat, rel, relFormat, value;
    for (int i = 0; i < options.GetSize(); ++i) {
        if (HasPrefix(options[i], "fmt=", value))
            format = value;
        else if (HasPrefix(options[i], "relfmt=", value))
            relFormat = value;
        else if (HasPrefix(options[i], "rel=", value))
            rel = value;
    }
    CDateYMD reference;
    if (!rel.IsEmpty() && !relFormat.IsEmpty()) {
        // A reference that does not read leaves no reference date.
        if (!reference.SetFromText(rel, relFormat))
            reference.SetEmpty();
    } else {
        reference.SetToday();
    }
    return date.Format(format, &reference);
}

}  // namespace

CString MakeFieldCode(LPCTSTR name)
{
    CString code("<");
    code += name ? name : "";
    code += ">";
    return code;
}

void SetPrintDate(const CDateYMD& date)
{
    g_printDate = date;
}

const CDateYMD& GetPrintDate()
{
    return g_printDate;
}

CString GetGlobalFieldCodeValue(LPCTSTR name, const CStringArray& options, BOOL bExport)
{
    const CString code = name ? name : "";
    const CPreferences& p = Prefs();
    if (code.CompareNoCase("Date") == 0)
        return FormatDateCode(CDateYMD::Today(), options, bExport);
    if (code.CompareNoCase("PrintDate") == 0)
        return g_printDate.IsEmpty() ? CString("***") : FormatDateCode(g_printDate, options, bExport);
    if (code.CompareNoCase("Time") == 0) {
        const std::time_t now = std::time(nullptr);
        struct tm local {};
        localtime_r(&now, &local);
        CString text;
        text.Format("%02d:%02d", local.tm_hour, local.tm_min);
        return text;
    }
    if (code.CompareNoCase("CurrencySymbol") == 0)
        return p.m_strCurrencySymbol;
    if (code.CompareNoCase("Logo") == 0) {
        if (!p.m_nDefaultLogoIsPath)
            return p.m_strDefaultLogoText;
        CString markup;
        markup.Format("{p%s}", (LPCTSTR)p.m_strDefaultLogoPath);
        return markup;
    }
    if (code.CompareNoCase("LogoText") == 0)
        return p.m_strDefaultLogoText;
    if (code.CompareNoCase("LogoPath") == 0)
        return p.m_strDefaultLogoPath;
    return CString();
}

UINT GetCommandIdForIcon(int nIcon)
{
    static const struct {
        int icon;
        UINT command;
    } table[] = {
        {8, 33135},
        {46, 33135},
        {9, 33180},
        {17, 33182},
        {22, 35226},
        {47, 35226},
        {23, 35227},
        {24, 35229},
        {27, 35228},
        {48, 35228},
        {28, 33181},
        {29, 35224},
        {33, 35225},
        {44, 33132},
        {50, 33119},
        {51, 33277},
        {52, 33125},
        {53, 33163},
        {55, 35200},
        {56, 35202},
        {57, 35190},
        {58, 35192},
        {59, 35193},
        {81, 35191},
        {85, 33124},
        {88, 33224},
        {89, 33237},
        // Picture holders without a menu entry.
        {38, 33262},
        {39, 34460},
        {40, 35268},
        {41, 35278},
        {42, 35269},
        {43, 33265},
        {45, 33257},
        {54, 33248},
        {82, 35267},
        {83, 35270},
        {84, 33261},
        {87, 35273},
        {98, 33258},
        {100, 35274},
        {101, 35271},
        {102, 35275},
        {103, 33259},
        {104, 35272},
        {105, 35279},
        {119, 35277},
        {122, 35263},
    };
    for (const auto& e : table)
        if (e.icon == nIcon)
            return e.command;
    return 0;
}

int GetIconForIconSet(const CArray<int, int>& icons)
{
    if (icons.IsEmpty())
        return 0;
    std::set<int> distinct;
    for (int i = 0; i < icons.GetSize(); ++i)
        distinct.insert(icons[i]);
    if (distinct.size() == 1)
        return *distinct.begin();
    static const std::set<int> genetics = {81, 100, 101, 102}, population = {40, 41, 42, 104, 105};
    auto within = [&](const std::set<int>& set) {
        return std::all_of(distinct.begin(), distinct.end(), [&](int i) { return set.count(i) != 0; });
    };
    if (within(genetics))
        return 81;
    if (within(population))
        return 41;
    return 0;
}
