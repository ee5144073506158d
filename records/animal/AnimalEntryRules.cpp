#include "records/animal/AnimalEntryRules.h"

#include <algorithm>
#include <array>

CString AdvanceAutoName(const CString& name)
{
    CString next = name;
    for (int i = next.GetLength() - 1; i >= 0; --i) {
        const char c = next[i];
        char wrapped = 0;
        if (c >= '0' && c <= '9')
            wrapped = c == '9' ? '0' : 0;
        else if (c >= 'a' && c <= 'z')
            wrapped = c == 'z' ? 'a' : 0;
        else if (c >= 'A' && c <= 'Z')
            wrapped = c == 'Z' ? 'A' : 0;
        else
            continue;  // not a letter or digit: left as it is
        if (!wrapped) {
            next.SetAt(i, static_cast<char>(c + 1));
            break;
        }
        next.SetAt(i, wrapped);
    }
    return next;
}

namespace {

const std::array<DWORD, 256>& CrcTable()
{
    static const std::array<DWORD, 256> table = [] {
        std::array<DWORD, 256> t{};
        for (DWORD n = 0; n < 256; ++n) {
            DWORD c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    return table;
}

DWORD LittleEndian(const BYTE* p)
{
    return DWORD(p[0]) | DWORD(p[1]) << 8 | DWORD(p[2]) << 16 | DWORD(p[3]) << 24;
}

}  // namespace

DWORD NameKeyChecksum(const CString& text)
{
    DWORD crc = 0;
    const auto& table = CrcTable();
    for (int i = 0; i < text.GetLength(); ++i)
        crc = (crc >> 8) ^ table[(crc ^ static_cast<BYTE>(text[i])) & 0xFF];
    return crc;
}

CString MakeAnimalNameKey(const CString& name, const GUID& guid)
{
    CString key;
    key.Format("%s-%08lx%08lx%08lx%08lx", name.GetString(), static_cast<unsigned long>(guid.Data1),
               static_cast<unsigned long>(DWORD(guid.Data3) * 65536u + guid.Data2),
               static_cast<unsigned long>(LittleEndian(guid.Data4)),
               static_cast<unsigned long>(LittleEndian(guid.Data4 + 4)));
    CString check;
    check.Format("-%08lx", static_cast<unsigned long>(NameKeyChecksum(key)));
    return key + check;
}

int FindRegisteringBodyInRegNo(const CString& regNo, const CStringArray& bodyNames)
{
    CString text = regNo;
    text.Trim();
    if (text.IsEmpty())
        return -1;
    text.MakeLower();
    for (int i = 0; i < bodyNames.GetSize(); ++i) {
        CString body = bodyNames[i];
        body.MakeLower();
        if (!body.IsEmpty() && text.Find(body) >= 0)
            return i;
    }
    return -1;
}

namespace {
CatteryLookupFactory& CatteryFactory()
{
    static CatteryLookupFactory factory;
    return factory;
}
}  // namespace

void SetCatteryLookupFactory(CatteryLookupFactory factory)
{
    CatteryFactory() = std::move(factory);
}

SCatteryLookup GetCatteryLookup(CReg& contacts)
{
    return CatteryFactory() ? CatteryFactory()(contacts) : SCatteryLookup();
}

SCatteryMatch FindCatteriesInName(const CString& name, const SCatteryLookup& lookup)
{
    SCatteryMatch match;
    CString text = name;
    text.Trim();
    int b = text.Find(' ');
    if (text.IsEmpty() || b <= 0 || !lookup.findContact)
        return match;  // a one-word name names no cattery
    // The prefix ends at the blank, or at an apostrophe before it ("Smith's Fluffy").
    auto prefixBefore = [&](int blank, int from) {
        const int apostrophe = text.Find('\'', from);
        return text.Left(apostrophe >= 0 && apostrophe < blank ? apostrophe : blank);
    };
    match.nBreeder = lookup.findContact(prefixBefore(b, 0));
    for (int n = 0; match.nBreeder == ENTRY_NONE && n < lookup.nMaxExtraWords; ++n) {
        const int next = text.Find(' ', b + 1);
        if (next < 0)
            break;
        match.nBreeder = lookup.findContact(prefixBefore(next, b + 1));
        b = next;
    }
    int e = text.ReverseFind(' ');
    match.nOwner = lookup.findContact(text.Mid(e + 1));
    for (int n = 0; match.nOwner == ENTRY_NONE && n < lookup.nMaxExtraWords; ++n) {
        e = text.Left(e).ReverseFind(' ');
        if (e <= 0)
            break;
        match.nOwner = lookup.findContact(text.Mid(e + 1));
    }
    return match;
}

namespace {

// Rows top to bottom: label, control, sire, generation, child, father, mother, position.
const SAncestorRow g_rows[ANCESTOR_ROWS] = {
    {"SSSS", 41155, 1, 3, 1, -1, -1, 0},   {"SSS", 41153, 1, 2, 3, 0, 2, 0},      {"SSSD", 41154, 0, 3, 1, -1, -1, 1},
    {"SS", 41149, 1, 1, 7, 1, 5, 0},       {"SSDS", 41152, 1, 3, 5, -1, -1, 2},   {"SSD", 41150, 0, 2, 3, 4, 6, 1},
    {"SSDD", 41151, 0, 3, 5, -1, -1, 3},   {"S", 41141, 1, 0, -1, 3, 11, 0},      {"SDSS", 41148, 1, 3, 9, -1, -1, 4},
    {"SDS", 41146, 1, 2, 11, 8, 10, 2},    {"SDSD", 41147, 0, 3, 9, -1, -1, 5},   {"SD", 41142, 0, 1, 7, 9, 13, 1},
    {"SDDS", 41145, 1, 3, 13, -1, -1, 6},  {"SDD", 41143, 0, 2, 11, 12, 14, 3},   {"SDDD", 41144, 0, 3, 13, -1, -1, 7},
    {"DSSS", 41139, 1, 3, 16, -1, -1, 8},  {"DSS", 41137, 1, 2, 18, 15, 17, 4},   {"DSSD", 41138, 0, 3, 16, -1, -1, 9},
    {"DS", 41133, 1, 1, 22, 16, 20, 2},    {"DSDS", 41136, 1, 3, 20, -1, -1, 10}, {"DSD", 41134, 0, 2, 18, 19, 21, 5},
    {"DSDD", 41135, 0, 3, 20, -1, -1, 11}, {"D", 41125, 0, 0, -1, 18, 26, 1},     {"DDSS", 41132, 1, 3, 24, -1, -1, 12},
    {"DDS", 41130, 1, 2, 26, 23, 25, 6},   {"DDSD", 41131, 0, 3, 24, -1, -1, 13}, {"DD", 41126, 0, 1, 22, 24, 28, 3},
    {"DDDS", 41129, 1, 3, 28, -1, -1, 14}, {"DDD", 41127, 0, 2, 26, 27, 29, 7},   {"DDDD", 41128, 0, 3, 28, -1, -1, 15},
};

}  // namespace

const SAncestorRow& GetAncestorRow(int nRow)
{
    return g_rows[nRow];
}

SAncestorLayout ComputeAncestorLayout(const CRect& client, int nTop, int nButtonWidth)
{
    SAncestorLayout layout;
    const int w = nButtonWidth > 0 ? nButtonWidth : 10;
    const int least = 3 * w + 4;
    const int top0 = nTop + 3;
    const int left = client.left + 3;
    const int width = client.right - 3 - left;
    const int f = (client.bottom - nTop - 66) / 16;
    layout.f = f;
    layout.nHeights[3] = f;
    layout.nHeights[2] = 2 * f + 4;
    layout.nHeights[1] = 4 * f + 12;
    layout.nHeights[0] = 8 * f + 28;
    const int c0 = std::max(least, width * 15 / 100);
    const int c1 = std::max(least, width * 15 / 100);
    const int c2 = std::max(least, width * 30 / 100);
    const int xs[4] = {left, left + c0, left + c0 + c1, left + c0 + c1 + c2};
    const int widths[4] = {c0 - 4, c1 - 4, c2 - 4, width - c0 - c1 - c2};
    for (int row = 0; row < ANCESTOR_ROWS; ++row) {
        const SAncestorRow& r = g_rows[row];
        const int g = r.nGeneration;
        const int top = top0 + (layout.nHeights[g] + 4) * r.nPosition;
        layout.rects[row] = CRect(xs[g], top, xs[g] + widths[g], top + layout.nHeights[g]);
    }
    return layout;
}
