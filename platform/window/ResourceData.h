// The window resources as data: dialog templates, menus and accelerator tables.
//
// The resource converter writes these tables from the DIALOGEX, MENU and ACCELERATORS
// blocks of the resource scripts and registers them at start-up; the registries are inline
// so that the converted tables need no library of the window layer to register themselves.
// Code that builds dialogs at run time fills a CDialogTemplateData instead.
#pragma once

#include "platform/base/ResourceBytes.h"
#include "platform/base/String.h"
#include "platform/base/Types.h"
#include "platform/window/Messages.h"

#include <map>
#include <utility>
#include <vector>

// One control of a dialog template. Positions and sizes are in dialog units.
struct AFX_DLGITEM_RES {
    const char* className;  // "BUTTON", "EDIT", "STATIC", "LISTBOX", "COMBOBOX", ...
    const char* text;       // caption (may be empty)
    UINT id;
    short x, y, cx, cy;
    DWORD style;  // includes WS_CHILD and WS_VISIBLE as written
    DWORD exStyle;
};

// A dialog template.
struct AFX_DIALOG_RES {
    UINT id;
    const char* caption;
    const char* fontFace;  // DS_SETFONT: the dialog font's face
    WORD pointSize;        // and size in points
    WORD weight;           // 0 or 400 normal, 700 bold
    BYTE italic;
    short x, y, cx, cy;  // dialog units
    DWORD style;
    DWORD exStyle;
    const AFX_DLGITEM_RES* items;
    int count;
};

// A menu, flattened: every item carries its depth; an item with MF_POPUP is followed by its
// own items one level deeper.
struct AFX_MENUITEM_RES {
    BYTE depth;
    UINT flags;  // MF_POPUP, MF_SEPARATOR, MF_GRAYED, MF_CHECKED, ...
    UINT id;
    const char* text;
};

struct AFX_MENU_RES {
    UINT id;
    const AFX_MENUITEM_RES* items;
    int count;
};

struct AFX_ACCEL_RES {
    UINT id;
    const ACCEL* entries;
    int count;
};

inline std::map<UINT, const AFX_DIALOG_RES*>& AfxDialogResources()
{
    static std::map<UINT, const AFX_DIALOG_RES*> m;
    return m;
}
inline std::map<UINT, const AFX_MENU_RES*>& AfxMenuResources()
{
    static std::map<UINT, const AFX_MENU_RES*> m;
    return m;
}
inline std::map<UINT, const AFX_ACCEL_RES*>& AfxAcceleratorResources()
{
    static std::map<UINT, const AFX_ACCEL_RES*> m;
    return m;
}
inline void AfxRegisterDialogResource(const AFX_DIALOG_RES* p)
{
    AfxDialogResources()[p->id] = p;
}
inline void AfxRegisterMenuResource(const AFX_MENU_RES* p)
{
    AfxMenuResources()[p->id] = p;
}
inline void AfxRegisterAcceleratorResource(const AFX_ACCEL_RES* p)
{
    AfxAcceleratorResources()[p->id] = p;
}
inline const AFX_DIALOG_RES* AfxFindDialogResource(UINT id)
{
    auto it = AfxDialogResources().find(id);
    return it == AfxDialogResources().end() ? nullptr : it->second;
}
inline const AFX_MENU_RES* AfxFindMenuResource(UINT id)
{
    auto it = AfxMenuResources().find(id);
    return it == AfxMenuResources().end() ? nullptr : it->second;
}
inline const AFX_ACCEL_RES* AfxFindAcceleratorResource(UINT id)
{
    auto it = AfxAcceleratorResources().find(id);
    return it == AfxAcceleratorResources().end() ? nullptr : it->second;
}

// ---- Resources kept as bytes (BITMAP and TOOLBAR blocks) -------------------------------------
// A TOOLBAR resource: WORD version (1), WORD width, WORD height of the pictures, WORD count,
// then count WORD command ids (0 for a separator), all least significant byte first. Its
// pictures are the BITMAP resource of the same id.
#define RT_BITMAP MAKEINTRESOURCE(AFX_RESOURCE_BITMAP)
#define RT_TOOLBAR MAKEINTRESOURCE(AFX_RESOURCE_TOOLBAR)

// The bytes of a resource by id and kind (RT_BITMAP, RT_TOOLBAR), or nullptr.
inline const BYTE* AfxFindResourceData(UINT nID, LPCTSTR lpszType, DWORD* pSize = nullptr)
{
    size_t size = 0;
    const BYTE* data = IS_INTRESOURCE(lpszType)
                           ? AfxFindResourceBytes(WORD(reinterpret_cast<UINT_PTR>(lpszType)), nID, &size)
                           : nullptr;
    if (pSize)
        *pSize = data ? DWORD(size) : 0;
    return data;
}

// The classic four-step reading of a resource, over the same registry. Resources are named
// by number only; the module handle is ignored (there is one program).
struct HRSRC_handle;
using HRSRC = HRSRC_handle*;
struct AFX_RESOURCE_REF {
    const BYTE* data;
    DWORD size;
};
inline HRSRC FindResource(HMODULE, LPCTSTR lpszName, LPCTSTR lpszType)
{
    if (!IS_INTRESOURCE(lpszName) || !IS_INTRESOURCE(lpszType))
        return nullptr;
    UINT id = UINT(reinterpret_cast<UINT_PTR>(lpszName));
    WORD kind = WORD(reinterpret_cast<UINT_PTR>(lpszType));
    // One stable record per resource, so that the handle stays valid for the run.
    static std::map<std::pair<WORD, UINT>, AFX_RESOURCE_REF> refs;
    DWORD size = 0;
    const BYTE* data = AfxFindResourceData(id, lpszType, &size);
    if (!data)
        return nullptr;
    AFX_RESOURCE_REF& ref = refs[{kind, id}];
    ref = AFX_RESOURCE_REF{data, size};
    return reinterpret_cast<HRSRC>(&ref);
}
inline HGLOBAL LoadResource(HMODULE, HRSRC hResInfo)
{
    return reinterpret_cast<HGLOBAL>(hResInfo);
}
inline DWORD SizeofResource(HMODULE, HRSRC hResInfo)
{
    return hResInfo ? reinterpret_cast<const AFX_RESOURCE_REF*>(hResInfo)->size : 0;
}
// The bytes are the program's own constant tables: read them, never write.
inline void* LockResource(HGLOBAL hResData)
{
    return hResData ? const_cast<BYTE*>(reinterpret_cast<const AFX_RESOURCE_REF*>(hResData)->data) : nullptr;
}
inline BOOL FreeResource(HGLOBAL)
{
    return TRUE;
}
inline HINSTANCE AfxFindResourceHandle(LPCTSTR, LPCTSTR)
{
    return nullptr;
}

// A dialog template built in code: owns its texts and items; Get() gives the table view.
class CDialogTemplateData {
public:
    CDialogTemplateData() = default;
    CDialogTemplateData(LPCTSTR caption, DWORD style, int x, int y, int cx, int cy, LPCTSTR fontFace = "MS Shell Dlg",
                        WORD pointSize = 8)
    {
        SetHeader(caption, style, x, y, cx, cy, fontFace, pointSize);
    }
    CDialogTemplateData(const CDialogTemplateData& o) { *this = o; }
    CDialogTemplateData& operator=(const CDialogTemplateData& o)
    {
        if (this != &o) {
            m_caption = o.m_caption;
            m_font = o.m_font;
            m_res = o.m_res;
            m_items.clear();
            m_texts.clear();
            for (size_t i = 0; i < o.m_items.size(); ++i)
                AddItem(o.m_texts[i].cls, o.m_texts[i].text, o.m_items[i].id, o.m_items[i].x, o.m_items[i].y,
                        o.m_items[i].cx, o.m_items[i].cy, o.m_items[i].style, o.m_items[i].exStyle);
        }
        return *this;
    }

    void SetHeader(LPCTSTR caption, DWORD style, int x, int y, int cx, int cy, LPCTSTR fontFace = "MS Shell Dlg",
                   WORD pointSize = 8, DWORD exStyle = 0)
    {
        m_caption = caption ? caption : "";
        m_font = fontFace ? fontFace : "";
        m_res.style = style | (m_font.IsEmpty() ? 0 : DS_SETFONT);
        m_res.exStyle = exStyle;
        m_res.x = short(x);
        m_res.y = short(y);
        m_res.cx = short(cx);
        m_res.cy = short(cy);
        m_res.pointSize = pointSize;
    }
    void AddItem(LPCTSTR className, LPCTSTR text, UINT id, int x, int y, int cx, int cy, DWORD style, DWORD exStyle = 0)
    {
        m_texts.push_back({CString(className ? className : ""), CString(text ? text : "")});
        m_items.push_back(
            AFX_DLGITEM_RES{nullptr, nullptr, id, short(x), short(y), short(cx), short(cy), style | WS_CHILD, exStyle});
    }
    int GetItemCount() const { return int(m_items.size()); }
    AFX_DLGITEM_RES& Item(int i) { return m_items[size_t(i)]; }
    void SetCaption(LPCTSTR caption) { m_caption = caption ? caption : ""; }
    void SetFont(LPCTSTR face, WORD pointSize)
    {
        m_font = face ? face : "";
        m_res.pointSize = pointSize;
        if (!m_font.IsEmpty())
            m_res.style |= DS_SETFONT;
    }

    // The table view; valid until the next change.
    const AFX_DIALOG_RES* Get()
    {
        for (size_t i = 0; i < m_items.size(); ++i) {
            m_items[i].className = m_texts[i].cls;
            m_items[i].text = m_texts[i].text;
        }
        m_res.caption = m_caption;
        m_res.fontFace = m_font;
        m_res.items = m_items.empty() ? nullptr : m_items.data();
        m_res.count = int(m_items.size());
        return &m_res;
    }

private:
    struct Texts {
        CString cls;
        CString text;
    };
    CString m_caption;
    CString m_font;
    AFX_DIALOG_RES m_res{0, nullptr, nullptr, 8, 0, 0, 0, 0, 0, 0, 0, 0, nullptr, 0};
    std::vector<AFX_DLGITEM_RES> m_items;
    std::vector<Texts> m_texts;
};
