// Documents, views and the single-document template; recently-used files; the command line.
#pragma once

#include "platform/base/Exceptions.h"
#include "platform/window/Dialog.h"
#include "platform/window/Frame.h"
#include "platform/window/WinApp.h"

#include <vector>

class CArchive;
class CDC;
class CBrush;
class CView;
class CDocTemplate;

class CDocument : public CCmdTarget {
    DECLARE_DYNAMIC(CDocument)
public:
    CDocument();
    ~CDocument() override;

    const CString& GetTitle() const { return m_strTitle; }
    virtual void SetTitle(LPCTSTR lpszTitle);
    const CString& GetPathName() const { return m_strPathName; }
    virtual void SetPathName(LPCTSTR lpszPathName, BOOL bAddToMRU = TRUE);
    CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }
    virtual BOOL IsModified() { return m_bModified; }
    virtual void SetModifiedFlag(BOOL bModified = TRUE) { m_bModified = bModified; }

    void AddView(CView* pView);
    void RemoveView(CView* pView);
    const std::vector<CView*>& GetViews() const { return m_views; }
    // Views in the classic walk: pos starts at GetFirstViewPosition and ends null.
    void* GetFirstViewPosition() const;
    CView* GetNextView(void*& rPosition) const;
    void UpdateAllViews(CView* pSender, LPARAM lHint = 0, CObject* pHint = nullptr);

    virtual BOOL OnNewDocument();
    virtual BOOL OnOpenDocument(LPCTSTR lpszPathName);
    virtual BOOL OnSaveDocument(LPCTSTR lpszPathName);
    virtual void OnCloseDocument();
    virtual void DeleteContents();
    // Asks "Save changes to <title>?" when modified: Yes saves, No discards, Cancel keeps
    // the document open (FALSE).
    virtual BOOL SaveModified();
    virtual BOOL CanCloseFrame(CFrameWnd* pFrame);
    virtual BOOL DoSave(LPCTSTR lpszPathName, BOOL bReplace = TRUE);
    virtual BOOL DoFileSave();
    virtual void ReportSaveLoadException(LPCTSTR lpszPathName, CException* e, BOOL bSaving, UINT nIDPDefault);
    void Serialize(CArchive& ar) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    void OnFileSave();
    void OnFileSaveAs();
    void OnFileClose();

    CString m_strTitle;
    CString m_strPathName;
    CDocTemplate* m_pDocTemplate = nullptr;
    BOOL m_bModified = FALSE;
    BOOL m_bAutoDelete = TRUE;
    BOOL m_bEmbedded = FALSE;

protected:
    DECLARE_MESSAGE_MAP()
    std::vector<CView*> m_views;
};

class CView : public CWnd {
    DECLARE_DYNAMIC(CView)
public:
    CView();
    ~CView() override;

    CDocument* GetDocument() const { return m_pDocument; }
    virtual void OnDraw(CDC* pDC) = 0;
    virtual void OnInitialUpdate();
    virtual void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint);
    virtual void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView);
    // The view's frame was activated (WA_ACTIVE, WA_CLICKACTIVE) or deactivated (WA_INACTIVE).
    virtual void OnActivateFrame(UINT nState, CFrameWnd* pFrameWnd);
    virtual void OnPrepareDC(CDC* pDC, void* pInfo = nullptr);
    CFrameWnd* GetParentFrame() const;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    void PostNcDestroy() override;

    int OnCreate(LPCREATESTRUCT lpcs);
    void OnDestroy();
    void OnPaint();
    LRESULT OnInitialUpdateMessage(WPARAM, LPARAM);
    void OnSetFocus(CWnd* pOldWnd);

    CDocument* m_pDocument = nullptr;

protected:
    DECLARE_MESSAGE_MAP()
    friend class CDocument;
};

constexpr int MM_TEXT_SCROLL = 1;
// The scroll view's own mode: the total size is stretched over the client area.
constexpr int MM_SCALETOFIT = -1;

// A view over a surface larger than its window. Sizes and positions are logical units of the
// view's mapping mode (MM_TEXT pixels, or the fixed metric and English modes, whose y grows
// upwards so that the surface runs from 0 down to -height); the scroll bars work in pixels.
class CScrollView : public CView {
    DECLARE_DYNAMIC(CScrollView)
public:
    // Page and line sizes of 0 become a tenth and a hundredth of the total.
    void SetScrollSizes(int nMapMode, SIZE sizeTotal, const SIZE& sizePage = CSize(0, 0),
                        const SIZE& sizeLine = CSize(0, 0));
    // Shows the whole surface of the given logical size in the client area, without bars.
    void SetScaleToFitSize(SIZE sizeTotal);
    CPoint GetScrollPosition() const;
    CPoint GetDeviceScrollPosition() const;
    CSize GetTotalSize() const { return m_totalLog; }
    void GetDeviceScrollSizes(int& nMapMode, SIZE& sizeTotal, SIZE& sizePage, SIZE& sizeLine) const;
    void ScrollToPosition(POINT pt);
    // Scrolls so that the point (pixels on the whole surface) is in the middle of the client.
    void CenterOnPoint(CPoint ptCenter);
    // Fills the client area beyond the surface (a device context in pixels, as WM_ERASEBKGND gives).
    void FillOutsideRect(CDC* pDC, CBrush* pBrush);
    void OnPrepareDC(CDC* pDC, void* pInfo = nullptr) override;
    void OnDraw(CDC*) override {}
    virtual BOOL OnScrollBy(CSize sizeScroll, BOOL bDoScroll = TRUE);
    virtual BOOL OnScroll(UINT nScrollCode, UINT nPos, BOOL bDoScroll = TRUE);

    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    void OnSize(UINT nType, int cx, int cy);

protected:
    DECLARE_MESSAGE_MAP()
    int m_nMapMode = MM_TEXT_SCROLL;
    CSize m_totalLog;
    CSize m_totalDev;
    CSize m_pageDev;
    CSize m_lineDev;
    BOOL m_bInsideUpdate = FALSE;
    void UpdateBars();
    void ScrollToDevicePosition(POINT ptDev);
    // Logical units of the mapping mode to pixels and back (sizes come out positive).
    CSize LogicalToDevice(SIZE size) const;
    CPoint DeviceToLogical(POINT pt) const;
    CPoint LogicalToDevice(POINT pt) const;
};

// A view whose window is a dialog template: the template's controls, scrolled when the view
// is smaller than the form.
class CFormView : public CScrollView {
    DECLARE_DYNAMIC(CFormView)
public:
    explicit CFormView(UINT nIDTemplate);
    explicit CFormView(LPCTSTR lpszTemplateName);
    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                UINT nID, void* pContext = nullptr) override;
    void OnInitialUpdate() override;
    void OnDraw(CDC*) override {}
    BOOL PreTranslateMessage(MSG* pMsg) override;

    LPCTSTR m_lpszTemplateName = nullptr;

    // Scrolls the form so that the child window is fully in view (as far as it fits).
    void ScrollChildIntoView(HWND hChild);
};

class CDocTemplate : public CCmdTarget {
    DECLARE_DYNAMIC(CDocTemplate)
public:
    enum DocStringIndex { windowTitle, docName, fileNewName, filterName, filterExt, regFileTypeId, regFileTypeName };
    CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass, CRuntimeClass* pViewClass);

    virtual CDocument* OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible = TRUE) = 0;
    virtual BOOL GetDocString(CString& rString, DocStringIndex index) const;
    virtual CDocument* CreateNewDocument();
    virtual CFrameWnd* CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther);
    virtual void InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible = TRUE);
    virtual BOOL SaveAllModified();
    virtual void CloseAllDocuments(BOOL bEndSession);
    virtual CDocument* GetActiveDocument() const = 0;
    virtual void RemoveDocument(CDocument* pDoc) = 0;
    virtual void SetDefaultTitle(CDocument* pDocument);

    UINT m_nIDResource;
    CRuntimeClass* m_pDocClass;
    CRuntimeClass* m_pFrameClass;
    CRuntimeClass* m_pViewClass;
    CString m_strDocStrings;
};

class CSingleDocTemplate : public CDocTemplate {
    DECLARE_DYNAMIC(CSingleDocTemplate)
public:
    CSingleDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                       CRuntimeClass* pViewClass);
    ~CSingleDocTemplate() override;
    CDocument* OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible = TRUE) override;
    CDocument* GetActiveDocument() const override { return m_pOnlyDoc; }
    void RemoveDocument(CDocument* pDoc) override;

    CDocument* m_pOnlyDoc = nullptr;
};

// The recently-used file list, kept in the settings section as "File1" ... "FileN".
class CRecentFileList {
public:
    CRecentFileList(UINT nStart, LPCTSTR lpszSection, LPCTSTR lpszEntryFormat, int nSize);
    virtual ~CRecentFileList() = default;
    int GetSize() const { return m_nSize; }
    int GetCount() const { return int(m_files.size()); }
    CString& operator[](int nIndex) { return m_files[size_t(nIndex)]; }
    virtual void Add(LPCTSTR lpszPathName);
    virtual void Remove(int nIndex);
    virtual void ReadList();
    virtual void WriteList();
    // Replaces the menu item of the first id (and those after it) with the list.
    virtual void UpdateMenu(CCmdUI* pCmdUI);

    UINT m_nStart;
    CString m_strSectionName;
    CString m_strEntryFormat;
    int m_nSize;
    std::vector<CString> m_files;
};

class CCommandLineInfo : public CObject {
public:
    enum ShellCommand {
        FileNew,
        FileOpen,
        FilePrint,
        FilePrintTo,
        FileDDE,
        AppRegister,
        AppUnregister,
        FileNothing = -1
    };
    virtual ~CCommandLineInfo() = default;
    virtual void ParseParam(LPCTSTR pszParam, BOOL bFlag, BOOL bLast);

    BOOL m_bShowSplash = TRUE;
    BOOL m_bRunEmbedded = FALSE;
    BOOL m_bRunAutomated = FALSE;
    ShellCommand m_nShellCommand = FileNew;
    CString m_strFileName;
};

// The command-line arguments the program was started with (after the program name), each as
// the bytes it was given: a file name that is not UTF-8 still names its file.
const std::vector<CString>& AfxGetCommandLineArguments();
// Sets them (AfxWinInit does, with the words the toolkit left of its argv).
void AfxSetCommandLineArguments(int argc, char** argv);
