// Window classes the program registers: their styles, cursors and backgrounds, and the
// window procedure of a class that has one (its windows get every message until an object is
// attached, and pass what they leave to DefWindowProc). The kinds of the built-in control
// classes are registered with the controls.
#include "platform/window/WndPrivate.h"

#include <map>
#include <memory>
#include <string>

namespace pvwin {

namespace {
struct RegisteredClass {
    WNDCLASS wc;
    CString name;
    bool ownKind = false;  // the class made its window kind (not a built-in control class)
};

// Stands in for the program's object in a window of a class with its own procedure: the
// procedure gets every message until an object is attached.
class CClassProcWnd : public CWnd {
public:
    explicit CClassProcWnd(WNDPROC proc) : m_proc(proc) {}
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        return m_proc(m_hWnd, message, wParam, lParam);
    }

private:
    WNDPROC m_proc;
};

class ClassProcKind : public PlainKind {
public:
    explicit ClassProcKind(WNDPROC proc) : m_proc(proc) {}
    std::unique_ptr<CWnd> makeStandIn() override { return std::make_unique<CClassProcWnd>(m_proc); }

private:
    WNDPROC m_proc;
};
std::map<std::string, RegisteredClass>& registeredClasses()
{
    static std::map<std::string, RegisteredClass> m;
    return m;
}
}  // namespace

bool classWantsDoubleClicks(const char* className)
{
    if (!className || !*className)
        return true;
    auto& m = registeredClasses();
    auto it = m.find(lower(className));
    return it == m.end() || (it->second.wc.style & CS_DBLCLKS) != 0;
}

}  // namespace pvwin

using namespace pvwin;

BOOL AfxRegisterClass(WNDCLASS* lpWndClass)
{
    if (!lpWndClass || !lpWndClass->lpszClassName)
        return FALSE;
    std::string key = lower(lpWndClass->lpszClassName);
    auto& m = registeredClasses();
    if (m.count(key))
        return TRUE;
    RegisteredClass rc{*lpWndClass, lpWndClass->lpszClassName};
    rc.wc.lpszClassName = nullptr;
    if (!table().kinds.count(key)) {
        rc.ownKind = true;
        if (WNDPROC proc = lpWndClass->lpfnWndProc)
            registerKind(lpWndClass->lpszClassName, [proc](DWORD) { return std::make_unique<ClassProcKind>(proc); });
        else
            registerKind(lpWndClass->lpszClassName, [](DWORD) { return std::make_unique<PlainKind>(); });
    }
    m.emplace(key, rc);
    return TRUE;
}

BOOL UnregisterClass(LPCTSTR lpClassName, HINSTANCE)
{
    if (!lpClassName || IS_INTRESOURCE(lpClassName))
        return FALSE;
    auto& m = registeredClasses();
    auto it = m.find(lower(lpClassName));
    if (it == m.end())
        return FALSE;
    if (it->second.ownKind)
        table().kinds.erase(it->first);
    m.erase(it);
    return TRUE;
}

LRESULT DefWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    CWnd* w = CWnd::FromHandle(hWnd);
    return w ? w->DefWindowProc(message, wParam, lParam) : 0;
}

BOOL GetClassInfo(HINSTANCE, LPCTSTR lpClassName, WNDCLASS* lpWndClass)
{
    if (!lpClassName)
        return FALSE;
    auto& m = registeredClasses();
    auto it = m.find(lower(lpClassName));
    if (it == m.end())
        return FALSE;
    if (lpWndClass) {
        *lpWndClass = it->second.wc;
        lpWndClass->lpszClassName = it->second.name;
    }
    return TRUE;
}

LPCTSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon)
{
    CString name;
    name.Format("Afx:%x:%p:%p:%p", nClassStyle, static_cast<void*>(hCursor), static_cast<void*>(hbrBackground),
                static_cast<void*>(hIcon));
    WNDCLASS wc{};
    wc.style = nClassStyle;
    wc.hCursor = hCursor;
    wc.hbrBackground = hbrBackground;
    wc.hIcon = hIcon;
    wc.lpszClassName = name;
    AfxRegisterClass(&wc);
    return registeredClasses()[lower(name)].name.GetString();
}
