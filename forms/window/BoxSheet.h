// The property sheet of one box of a document form in design mode: a General page (name,
// size, position, background, page spanning, stretch) and, for a box with a frame, a Border
// page, then the box kind's own pages. Every page works on a copy; nothing reaches the box
// before OK, and the General page refuses an edit that would leave a box without a position
// or size it can work out (checked on a private copy of the whole form).
#pragma once

#include "platform/base/Array.h"
#include "platform/base/String.h"

#include "fields/EntryNo.h"

#include "ui/GetTextDlg.h"
#include "ui/MyPropertySheet.h"
#include "ui/controls/ColourButton.h"

#include "forms/Box.h"
#include "forms/DocForm.h"
#include "forms/window/FrameCtrls.h"

#include <functional>
#include <memory>
#include <vector>

class CComboBox;
class CReg;
class CRegDoc;
class CBoxSheet;

// What a box kind adds to the sheet: its pages, and taking their copies back on OK (TRUE when
// the box changed). The kinds register themselves by their letter.
struct CBoxKindPages {
    std::function<void(CBox& box, CBoxSheet& sheet)> add;
    std::function<BOOL(CBox& box, CBoxSheet& sheet)> apply;
};
void RegisterBoxKindPages(char letter, CBoxKindPages pages);

// Shows the box's sheet; TRUE when the box (or the database's named texts) changed. The
// names and ids are those of every box of the form, in box order; the definition is the
// form's current one, read into the sheet's working form for the dependency check. The entry is
// the record shown, which pages that try the box out at print time use.
BOOL EditBoxProperties(CBox& box, CDocForm& form, CReg* pReg, int nUser, CWnd* pParent, const CString& formName,
                       const CString& definition, const CStringArray& names, const CDWordArray& ids,
                       int nEntry = ENTRY_NONE);

class CBoxSheet : public CMyPropertySheet {
public:
    CBoxSheet(CWnd* pParent, CReg* pReg, int nUser, const CStringArray& names, const CDWordArray& ids);
    ~CBoxSheet() override;

    // 3 without showing anything when the working form cannot be read from the definition.
    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;
    void SetCaptionName(const CString& name);
    // The sheet owns the pages it is given.
    void AddOwnedPage(std::unique_ptr<CPropertyPage> page);

    CWnd* m_pParentWnd;
    CReg* m_pReg;
    CRegDoc* m_pDoc;
    int m_nUser;
    CString m_strCaptionFormat;
    CString m_strBoxName;
    CString m_strFormName;
    CString m_strDefinition;
    int m_nEntry = ENTRY_NONE;
    std::unique_ptr<CDocForm> m_pWorkingForm;
    CStringArray m_names;
    CDWordArray m_ids;

private:
    std::vector<std::unique_ptr<CPropertyPage>> m_ownedPages;
};

class CBoxPageBase : public CMyPropertyPage {
public:
    CBoxPageBase(CRegDoc* pDoc, UINT nIDTemplate) : CMyPropertyPage(nIDTemplate), m_pDoc(pDoc) {}
    CBoxSheet* GetBoxSheet() const { return dynamic_cast<CBoxSheet*>(GetMySheet()); }

    CRegDoc* m_pDoc;
    CBox* m_pBox = nullptr;  // set for every page of the sheet before it shows
};

// One amount's controls: how it is given, the length, the percentage and the box it refers to.
class CBoxAmountCtrls {
public:
    CBoxAmountCtrls(BOOL bAlongX, int nHowId, int nAmountId, int nPercentId, int nOfBoxId);
    void DoDataExchange(CDataExchange* pDX, const CStringArray& names, const CDWordArray& ids);
    // Shows the edits the selected kind uses (once the dialog is ready).
    void UpdateControls();
    // Refills the "of box" combo from the names, keeping its choice by id.
    void RefillBoxes(const CStringArray& names, const CDWordArray& ids);
    BOOL IsHowCombo(int id) const { return id == m_nHowId; }

    CBoxAmount m_amount;
    BOOL m_bReady = FALSE;
    BOOL m_bAlongX;
    CWnd* m_pOwner = nullptr;
    int m_nHowId, m_nAmountId, m_nPercentId, m_nOfBoxId;
};

class CBoxPositionCtrls {
public:
    CBoxPositionCtrls(BOOL bHorizontal, int nPositionId, int nBoxId, int nSpacingId, int nAmountId, int nPercentId,
                      int nOfBoxId);
    void DoDataExchange(CDataExchange* pDX, const CStringArray& names, const CDWordArray& ids);
    void UpdateControls();
    void RefillBoxes(const CStringArray& names, const CDWordArray& ids);
    BOOL IsOwnCombo(int id) const { return id == m_nPositionId || m_spacing.IsHowCombo(id); }

    CBoxPosition m_position;
    BOOL m_bReady = FALSE;
    BOOL m_bHorizontal;
    CWnd* m_pOwner = nullptr;
    int m_nPositionId, m_nBoxId;
    CBoxAmountCtrls m_spacing;
};

class CBoxGeneralPage : public CBoxPageBase {
public:
    explicit CBoxGeneralPage(CRegDoc* pDoc);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // Button "Rename...": asks for a new name and puts it everywhere the sheet shows it.
    void Rename();

    CBoxData m_data;
    int m_nInitialising = 0;
    CBoxAmountCtrls m_width;
    CBoxAmountCtrls m_height;
    CBoxPositionCtrls m_horz;
    CBoxPositionCtrls m_vert;
    CColourButton m_background;
    CString m_strOriginalName;
};

class CBoxFramePage : public CBoxPageBase {
public:
    explicit CBoxFramePage(CRegDoc* pDoc);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnPaint();

    CBoxData m_data;
    CFrameCtrls m_frame{this};

protected:
    DECLARE_MESSAGE_MAP()
};

class CBoxPageRenameDlg : public CGetTextDlg {
public:
    CBoxPageRenameDlg(const CString& current, const CStringArray& names, CWnd* pParent);
    CString CheckText(const CString& text) const override;

    CString m_strCurrent;
    CStringArray m_names;
};
