// Saved layouts of a tool bar (TB_SAVERESTORE): the buttons' commands in the settings store,
// and the owner's full set of buttons, which a restored layout and the customisation dialog
// draw on.
#include "platform/base/Settings.h"
#include "platform/window/ToolBarPrivate.h"

#include <map>

namespace pvwin {

// The layout in the store: "PVTB", a count, then the command of every button (0 for a
// separator), each four bytes, least significant first.
std::string ToolBarKind::encodeLayout(const std::vector<ToolButton>& list)
{
    std::string out = "PVTB";
    auto dword = [&out](DWORD v) {
        for (int k = 0; k < 4; ++k)
            out += char((v >> (8 * k)) & 0xFF);
    };
    dword(DWORD(list.size()));
    for (const ToolButton& b : list)
        dword(b.separator() ? 0 : b.id);
    return out;
}

bool ToolBarKind::decodeLayout(const std::string& data, std::vector<UINT>& ids)
{
    auto dword = [&data](size_t at) {
        DWORD v = 0;
        for (int k = 0; k < 4; ++k)
            v |= DWORD(static_cast<unsigned char>(data[at + size_t(k)])) << (8 * k);
        return v;
    };
    if (data.size() < 8 || data.compare(0, 4, "PVTB") != 0)
        return false;
    DWORD count = dword(4);
    // The count must match what the value really holds before anything is made of it.
    if (count > kMaxButtons || data.size() != 8 + size_t(count) * 4)
        return false;
    ids.clear();
    for (DWORD i = 0; i < count; ++i) {
        DWORD id = dword(8 + size_t(i) * 4);
        if (id > 0xFFFF)
            return false;
        ids.push_back(UINT(id));
    }
    return true;
}

std::vector<ToolBarKind::Offered> ToolBarKind::askFullSet(HWND h)
{
    std::vector<Offered> all;
    for (int i = 0; size_t(i) < kMaxButtons; ++i) {
        char text[256] = {0};
        NMTOOLBAR nm{};
        nm.iItem = i;
        nm.pszText = text;
        nm.cchText = int(sizeof text);
        if (!notify(h, TBN_GETBUTTONINFO, nm))
            break;
        text[sizeof text - 1] = 0;
        all.push_back(Offered{nm.tbButton, CString(text)});
    }
    return all;
}

LRESULT ToolBarKind::saveRestore(WndRecord& rec, BOOL save, const TBSAVEPARAMS* sp)
{
    // The settings store holds the user's keys; other roots have no place in it.
    if (!sp || !sp->pszSubKey || !*sp->pszSubKey || (sp->hkr && sp->hkr != HKEY_CURRENT_USER))
        return FALSE;
    CSettingsStore& store = CSettingsStore::Get();
    LPCTSTR name = sp->pszValueName ? sp->pszValueName : "";
    if (save) {
        std::string bytes = encodeLayout(buttons);
        return store.SetValue(sp->pszSubKey, name, REG_BINARY, bytes.data(), bytes.size());
    }
    DWORD type = REG_NONE;
    std::string data;
    std::vector<UINT> ids;
    if (!store.QueryValue(sp->pszSubKey, name, &type, &data) || type != REG_BINARY || !decodeLayout(data, ids))
        return FALSE;
    // Each command comes back with what the bar knows of it, else with what the owner
    // offers; commands nobody knows are left out, and none comes twice.
    std::map<UINT, ToolButton> known;
    for (const ToolButton& b : buttons)
        if (!b.separator())
            known.emplace(b.id, b);
    bool asked = false;
    std::vector<ToolButton> now;
    for (UINT id : ids) {
        if (id == 0) {
            ToolButton sep;
            sep.style = BTNS_SEP;
            sep.image = 0;
            now.push_back(sep);
            continue;
        }
        if (!known.count(id) && !asked) {
            asked = true;
            for (const Offered& o : askFullSet(rec.hwnd))
                if (!(o.button.fsStyle & BTNS_SEP))
                    known.emplace(UINT(o.button.idCommand), buttonFrom(o.button));
        }
        auto it = known.find(id);
        if (it == known.end())
            continue;
        now.push_back(it->second);
        known.erase(it);
    }
    for (ToolButton& b : now)
        b.action = nullptr;
    buttons = std::move(now);
    rebuild(rec);
    return TRUE;
}

}  // namespace pvwin
