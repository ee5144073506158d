// For tests of the form windows: the program's dialogs worked step by step as they come up, a
// property sheet worked by the test once it is up, a document form printed to a PDF file, a
// record view that remembers being brought forward, and the document form window's pages drawn
// into a bitmap as it shows them.
#pragma once

#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"

#include "resources/Resources.h"
#include "resources/app/ids/RecordViewCommands.h"

#include "database/RegViewSite.h"
#include "registers/CurrentForm.h"
#include "registers/Reg.h"

#include "ui/MyDialog.h"
#include "ui/MyPropertySheet.h"

#include "forms/KindFormTemplates.h"
#include "forms/TextForm.h"
#include "forms/window/DocFormView.h"
#include "forms/window/DocFormWnd.h"
#include "forms/window/FormServices.h"
#include "print/PrinterData.h"

#include "tests/print/PrintTestSupport.h"
#include "tests/ui/DialogScript.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

// What a suite of form window tests installs once: the program's resources, its form windows,
// its text forms and every record kind's form templates.
inline void InstallFormsOfEveryKind()
{
    PedivarRegisterResources();
    InstallFormWindows();
    InstallTextForms();
    InstallKindFormTemplates();
}

// Works each program dialog that comes up with the next step, in order.
class DialogSteps {
public:
    explicit DialogSteps(std::vector<std::function<void(CWnd&)>> steps) : m_steps(std::move(steps))
    {
        m_previous = SetMyDialogInitHook([this](CWnd& w) {
            if (m_next < m_steps.size())
                m_steps[m_next++](w);
        });
    }
    ~DialogSteps() { SetMyDialogInitHook(m_previous); }
    size_t Done() const { return m_next; }

private:
    std::vector<std::function<void(CWnd&)>> m_steps;
    size_t m_next = 0;
    MyDialogInitHook m_previous;
};

// A sheet that runs the test's body once it is up, then ends with Cancel unless the body ended it.
class CScriptedSheet : public CMyPropertySheet {
public:
    using CMyPropertySheet::CMyPropertySheet;
    std::function<void(CScriptedSheet&)> body;
    BOOL OnInitDialog() override
    {
        const BOOL r = CMyPropertySheet::OnInitDialog();
        PostMessage(WM_TEST_RUN_SCRIPT);
        return r;
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != WM_TEST_RUN_SCRIPT)
            return CMyPropertySheet::WindowProc(message, wParam, lParam);
        if (auto run = std::move(body))
            run(*this);
        if (GetSafeHwnd() && (m_nFlags & CWnd::WF_CONTINUEMODAL))
            EndDialog(IDCANCEL);
        return 0;
    }
};

// Prints the view's form as its Print command does into the PDF file (removed first), every
// dialog that comes up answered with OK; how many dialogs came up.
inline int PrintFormToPdf(CDocFormView& view, const std::string& pdf)
{
    std::remove(pdf.c_str());
    const PdfOutputFileAsker previous = printtest::AnswerPdfOutputWith(pdf);
    int nDialogs = 0;
    const MyDialogInitHook before = SetMyDialogInitHook([&](CWnd& w) {
        ++nDialogs;
        w.SendMessage(WM_COMMAND, IDOK);
    });
    view.OnCmdMsg(ID_FORM_PRINT, CN_COMMAND, nullptr, nullptr);
    SetMyDialogInitHook(before);
    SetPdfOutputFileAsker(previous);
    return nDialogs;
}

// Prints the record's form through a form view made for it, as the form pane's Print does, to
// the PDF; FALSE when nothing was written. How many dialogs came up in nDialogs.
inline bool PrintFormToPdf(CReg& reg, int entry, const CString& formName, const std::string& pdf, int& nDialogs)
{
    CWnd frame;
    if (!frame.CreateEx(0, AfxRegisterWndClass(0), "Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 700, 600),
                        nullptr, 0))
        return false;
    SetCurrentFormName(reg, FORMTYPE_DOCUMENT, formName);
    auto* pView = new CDocFormView;
    if (!pView->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 680, 560), &frame, 1))
        return false;
    pView->SetRecord(&reg, &reg, entry);
    pView->RecalcLayout();
    EXPECT_EQ(pView->GetDisplayedFormName(), formName);
    nDialogs = PrintFormToPdf(*pView, pdf);
    frame.DestroyWindow();
    return printtest::FileExists(pdf);
}

// The register's record view as the document sees it: it remembers being brought forward.
class CRecordingSite : public CRegViewSite, public CRegViewSource {
public:
    BOOL GetCurIndexName(CString& name) const override
    {
        name.Empty();
        return TRUE;
    }
    void SetCurIndex(const CString&) override {}
    BOOL IsActiveTab() const override { return m_bActive; }
    void ActivateTab() override { m_bActive = TRUE; }
    void Refresh() override { ++m_nRefreshes; }
    void ClearSelection() override {}
    CRegViewSite* FindRegView(int) override { return this; }
    BOOL m_bActive = FALSE;
    int m_nRefreshes = 0;
};

// The form window's pages drawn into a bitmap of its client area, as they show on screen.
class CDrawnFormPages {
public:
    // `whitePaper`: the bitmap is white before the pages are drawn on it.
    explicit CDrawnFormPages(CDocFormWnd& wnd, bool whitePaper = false)
    {
        wnd.GetClientRect(&m_client);
        m_dc.CreateCompatibleDC(nullptr);
        m_bitmap.CreateBitmap(m_client.Width(), m_client.Height(), 1, 32, nullptr);
        m_old = m_dc.SelectObject(&m_bitmap);
        if (whitePaper)
            m_dc.FillSolidRect(&m_client, RGB(255, 255, 255));
        wnd.DrawPages(&m_dc, m_client);
    }
    ~CDrawnFormPages() { m_dc.SelectObject(m_old); }
    CDrawnFormPages(const CDrawnFormPages&) = delete;
    CDrawnFormPages& operator=(const CDrawnFormPages&) = delete;

    const CRect& GetClient() const { return m_client; }
    COLORREF GetPixel(int x, int y) const { return m_dc.GetPixel(x, y); }
    // Calls `visit` with the colour of every `step`th pixel, across and down, of the area's
    // part within the window.
    template <class Visit> void ForEachPixel(const CRect& area, Visit visit, int step = 1) const
    {
        for (int y = std::max(0, int(area.top)); y < std::min(area.bottom, m_client.bottom); y += step)
            for (int x = std::max(0, int(area.left)); x < std::min(area.right, m_client.right); x += step)
                visit(m_dc.GetPixel(x, y));
    }
    // How many of those pixels are not white.
    int CountInk(const CRect& area, int step = 1) const
    {
        int ink = 0;
        ForEachPixel(
            area, [&](COLORREF c) { ink += c != RGB(255, 255, 255); }, step);
        return ink;
    }

private:
    CRect m_client;
    CDC m_dc;
    CBitmap m_bitmap;
    CBitmap* m_old = nullptr;
};
