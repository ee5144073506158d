#include "ui/controls/MenuCommandTables.h"

#include "platform/base/Map.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"
#include "platform/gdi/ImageList.h"
#include "platform/gdi/Picture.h"
#include "platform/window/ResourceData.h"

#include "resources/registers/KindCommandPictures.h"

#include "foundation/Terms.h"
#include "foundation/window/ToolkitGlobals.h"

#include "ui/controls/KindCommandMenus.h"
#include "ui/controls/MyMenu.h"

#include <map>
#include <vector>

namespace {

struct Tables {
    std::map<UINT, CString> texts;
    CUIntArray registered;
    std::map<UINT, UINT> commandAliases;
    std::map<UINT, UINT> submenuAliases;
    CUIntArray loaded;
    std::vector<CUIntArray> ids;
    std::vector<std::unique_ptr<CImageList>> lists;
    std::map<UINT, MenuImageSourceReader> readers;
    std::map<UINT, HBITMAP> pictures;  // by command; null: none
};

// The tables live as long as the program: the menus of every window hold the cached
// pictures until the last window is gone, so they are never freed at exit.
Tables& T()
{
    static Tables& tables = *new Tables;
    return tables;
}

WORD ReadWord(const BYTE* p)
{
    return WORD(p[0] | (p[1] << 8));
}

// Every command of the menu and its submenus with its text.
void CollectTexts(CMyMenu& menu)
{
    for (int i = 0; i < menu.GetItemCount(); ++i) {
        const CMyMenuItem* item = menu.GetItem(i);
        if (!item || item->IsSeparator())
            continue;
        if (item->IsPopup()) {
            if (CMyMenu* sub = CMyMenu::FromHandle(reinterpret_cast<HMENU>(item->m_nID)))
                CollectTexts(*sub);
        } else if (int(item->m_nID) > 0 && !item->m_strText.IsEmpty()) {
            T().texts[UINT(item->m_nID)] = item->m_strText;
        }
    }
}

}  // namespace

namespace menutables {

BOOL ReadImageSource(UINT nSource, CUIntArray& ids, std::unique_ptr<CImageList>& list)
{
    if (auto reader = T().readers.find(nSource); reader != T().readers.end())
        return reader->second(ids, list) && list != nullptr;
    DWORD size = 0;
    const BYTE* data = AfxFindResourceData(nSource, RT_TOOLBAR, &size);
    if (!data || size < 8 || ReadWord(data) != 1)
        return FALSE;
    const WORD count = ReadWord(data + 6);
    if (size < 8u + 2u * count)
        return FALSE;
    ids.RemoveAll();
    for (WORD i = 0; i < count; ++i)
        if (WORD id = ReadWord(data + 8 + 2 * i))
            ids.Add(id);
    auto images = std::make_unique<CImageList>();
    if (!images->Create(TOOLKIT_PICTURE_CX, TOOLKIT_PICTURE_CY, ILC_COLOR32 | ILC_MASK, 0, 8))
        return FALSE;
    // The program's tool-bar pictures are magenta where transparent.
    if (AddBitmapToImageList(nullptr, *images, nSource, TOOLKIT_PICTURE_MASK) < 0)
        return FALSE;
    list = std::move(images);
    return TRUE;
}

const CUIntArray& RegisteredSources()
{
    return T().registered;
}

int LoadProgramImageSource(UINT nSource)
{
    Tables& t = T();
    for (int i = 0; i < t.loaded.GetSize(); ++i)
        if (t.loaded[i] == nSource)
            return ~i;
    CUIntArray ids;
    std::unique_ptr<CImageList> list;
    if (!ReadImageSource(nSource, ids, list))
        return 0;
    t.loaded.Add(nSource);
    t.ids.push_back(ids);
    t.lists.push_back(std::move(list));
    return ~int(t.loaded.GetSize() - 1);
}

CImageList* ProgramImageList(int nList)
{
    const int k = ~nList;
    return k >= 0 && size_t(k) < T().lists.size() ? T().lists[size_t(k)].get() : nullptr;
}

const CUIntArray* ProgramImageIds(int nList)
{
    const int k = ~nList;
    return k >= 0 && size_t(k) < T().ids.size() ? &T().ids[size_t(k)] : nullptr;
}

int FindRegisteredSource(UINT nCommand, int& index)
{
    const CUIntArray& sources = RegisteredSources();
    for (int s = 0; s < sources.GetSize(); ++s) {
        const int list = LoadProgramImageSource(sources[s]);
        const CUIntArray* ids = list ? ProgramImageIds(list) : nullptr;
        for (int i = 0; ids && i < ids->GetSize(); ++i)
            if ((*ids)[i] == nCommand) {
                index = i;
                return list;
            }
    }
    return 0;
}

void DrawOnMenuColour(CImageList& images, int nIndex, int cx, int cy, CBitmap& bitmap, CDC* pCompatible)
{
    CDC mem;
    mem.CreateCompatibleDC(pCompatible);
    bitmap.CreateBitmap(cx, cy, 1, 32, nullptr);
    CBitmap* old = mem.SelectObject(&bitmap);
    mem.FillSolidRect(0, 0, cx, cy, GetToolkitSysColor(COLOR_MENU));
    images.Draw(&mem, nIndex, CPoint(0, 0), ILD_TRANSPARENT);
    mem.SelectObject(old);
}

BOOL LookupCommandImageAlias(UINT nCommand, UINT& nImageCommand)
{
    auto it = T().commandAliases.find(nCommand);
    if (it == T().commandAliases.end())
        return FALSE;
    nImageCommand = it->second;
    return TRUE;
}

BOOL LookupSubmenuImageAlias(UINT nCommand, UINT& nImageCommand)
{
    auto it = T().submenuAliases.find(nCommand);
    if (it == T().submenuAliases.end())
        return FALSE;
    nImageCommand = it->second;
    return TRUE;
}

}  // namespace menutables

BOOL LoadMenuCommandTexts(UINT nIDMenu)
{
    CMyMenu menu;
    if (!menu.LoadMenu(nIDMenu))
        return FALSE;
    CollectTexts(menu);
    return TRUE;
}

void RegisterMenuCommandText(UINT nID, const CString& text)
{
    T().texts[nID] = text;
}

BOOL LookupMenuCommandText(UINT nID, CString& text)
{
    auto it = T().texts.find(nID);
    if (it == T().texts.end())
        return FALSE;
    text = it->second;
    return TRUE;
}

void RegisterCommandMenu(UINT nIDToolBar)
{
    CUIntArray& registered = T().registered;
    for (int i = 0; i < registered.GetSize(); ++i)
        if (registered[i] == nIDToolBar)
            return;
    registered.Add(nIDToolBar);
}

void RegisterCommandImageAlias(UINT nCommand, UINT nImageCommand)
{
    T().commandAliases[nCommand] = nImageCommand;
}

void RegisterSubmenuImageAlias(UINT nCommand, UINT nImageCommand)
{
    T().submenuAliases[nCommand] = nImageCommand;
}

void RegisterCommandMenuReader(UINT nIDToolBar, MenuImageSourceReader reader)
{
    T().readers[nIDToolBar] = reader;
}

namespace {
struct SKindPicture {
    UINT nCommand;
    const char* pszIcon;
};
#define KIND_COMMAND_PICTURE_ENTRY(command, icon) {UINT(command), icon},
const SKindPicture kKindPictures[] = {KIND_COMMAND_PICTURE_TABLE(KIND_COMMAND_PICTURE_ENTRY)};
#undef KIND_COMMAND_PICTURE_ENTRY

const char* FindKindPicture(UINT nCommand)
{
    for (const SKindPicture& p : kKindPictures)
        if (p.nCommand == nCommand)
            return p.pszIcon;
    return nullptr;
}
}  // namespace

BOOL MakeThemeMenuPictures(const std::vector<UINT>& commands, const char* (*findIcon)(UINT), CUIntArray& ids,
                           std::unique_ptr<CImageList>& list)
{
    constexpr int kSize = 16;
    const COLORREF menu = GetToolkitSysColor(COLOR_MENU);
    std::vector<CDib> pictures;
    ids.RemoveAll();
    for (const UINT command : commands) {
        const char* icon = command ? findIcon(command) : nullptr;
        CDib picture;
        if (icon && LoadThemePicture(icon, kSize, picture)) {
            ids.Add(command);
            pictures.push_back(std::move(picture));
        }
    }
    CDib strip;
    if (pictures.empty() || !strip.Create(kSize * int(pictures.size()), kSize, menu))
        return FALSE;
    // Blended onto the menu's colour: the menus show them opaque.
    for (size_t cell = 0; cell < pictures.size(); ++cell)
        for (int y = 0; y < kSize; ++y) {
            const uint32_t* src = pictures[cell].GetRow(y);
            uint32_t* dst = strip.GetRow(y) + cell * kSize;
            for (int x = 0; x < kSize; ++x) {
                const uint32_t a = src[x] >> 24, p = src[x], b = dst[x];
                auto mix = [a](uint32_t f, uint32_t g) { return (f * a + g * (255 - a)) / 255; };
                dst[x] = 0xFF000000u | (mix((p >> 16) & 0xFF, (b >> 16) & 0xFF) << 16) |
                         (mix((p >> 8) & 0xFF, (b >> 8) & 0xFF) << 8) | mix(p & 0xFF, b & 0xFF);
            }
        }
    auto images = std::make_unique<CImageList>();
    CBitmap bitmap;
    if (!images->Create(kSize, kSize, ILC_COLOR32 | ILC_MASK, int(pictures.size()), 0) ||
        !bitmap.Attach(strip.CreateBitmap()) || images->Add(&bitmap, TOOLKIT_PICTURE_MASK) < 0)
        return FALSE;
    list = std::move(images);
    return TRUE;
}

BOOL ReadThemeToolBarPictures(UINT nIDToolBar, CUIntArray& ids, std::unique_ptr<CImageList>& list)
{
    DWORD size = 0;
    const BYTE* data = AfxFindResourceData(nIDToolBar, RT_TOOLBAR, &size);
    if (!data || size < 8 || ReadWord(data) != 1)
        return FALSE;
    const WORD count = ReadWord(data + 6);
    if (size < 8u + 2u * count)
        return FALSE;
    std::vector<UINT> commands;
    for (WORD i = 0; i < count; ++i)
        commands.push_back(ReadWord(data + 8 + 2 * i));
    return MakeThemeMenuPictures(commands, &FindKindPicture, ids, list);
}

BOOL RegisterKindCommandMenu(UINT nIDMenu, MenuImageSourceReader reader)
{
    RegisterCommandMenuReader(nIDMenu, reader);
    RegisterCommandMenu(nIDMenu);
    return LoadMenuCommandTexts(nIDMenu);
}

HBITMAP GetCommandMenuPicture(UINT nCommand)
{
    Tables& t = T();
    if (auto known = t.pictures.find(nCommand); known != t.pictures.end())
        return known->second;
    int index = -1;
    int list = menutables::FindRegisteredSource(nCommand, index);
    UINT alias = 0;
    if (!list && menutables::LookupCommandImageAlias(nCommand, alias))
        list = menutables::FindRegisteredSource(alias, index);
    HBITMAP picture = nullptr;
    CImageList* images = list ? menutables::ProgramImageList(list) : nullptr;
    int cx = 0, cy = 0;
    if (images && ImageList_GetIconSize(*images, &cx, &cy)) {
        // On the menu's colour, as the owner-drawn items show it.
        CBitmap bitmap;
        menutables::DrawOnMenuColour(*images, index, cx, cy, bitmap);
        picture = HBITMAP(bitmap.Detach());
    }
    t.pictures[nCommand] = picture;
    return picture;
}

void SetMenuPictures(CMenu* pMenu)
{
    const int count = pMenu ? pMenu->GetMenuItemCount() : 0;
    for (int i = 0; i < count; ++i) {
        MENUITEMINFO info;
        info.fMask = MIIM_BITMAP | MIIM_SUBMENU | MIIM_FTYPE;
        if (!::GetMenuItemInfo(pMenu->m_hMenu, UINT(i), TRUE, &info) || (info.fType & (MFT_SEPARATOR | MFT_OWNERDRAW)))
            continue;
        HBITMAP picture = nullptr;
        if (CMenu* sub = info.hSubMenu ? CMenu::FromHandle(info.hSubMenu) : nullptr) {
            SetMenuPictures(sub);
            for (int k = 0; k < sub->GetMenuItemCount() && !picture; ++k) {
                UINT image = 0;
                const UINT id = sub->GetMenuItemID(k);
                if (id != 0 && id != UINT(-1) && menutables::LookupSubmenuImageAlias(id, image))
                    picture = GetCommandMenuPicture(image);
            }
        } else {
            picture = GetCommandMenuPicture(pMenu->GetMenuItemID(i));
        }
        if (picture && !info.hbmpItem) {
            info.fMask = MIIM_BITMAP;
            info.hbmpItem = picture;
            ::SetMenuItemInfo(pMenu->m_hMenu, UINT(i), TRUE, &info);
        }
    }
}

void ResetMenuCommandTables()
{
    Tables& t = T();
    for (auto& [command, picture] : t.pictures)
        if (picture)
            ::DeleteObject(picture);
    t.pictures.clear();
    t.readers.clear();
    t.texts.clear();
    t.registered.RemoveAll();
    t.commandAliases.clear();
    t.submenuAliases.clear();
    t.loaded.RemoveAll();
    t.ids.clear();
    t.lists.clear();
}
