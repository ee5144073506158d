// The editors of the value kinds' search conditions and find-and-replace instructions. An
// editor owns a working copy of its kind's criterion and knows the controls of its dialog
// template; the criteria dialogs host it (they are the template, or copy its controls into an
// area of their own) and call it to set up, enable and exchange its controls.
#pragma once

#include "platform/base/Object.h"
#include "platform/window/Dialog.h"

#include "fields/BOOLFieldVal.h"
#include "fields/CurrencyFieldVal.h"
#include "fields/DateFieldVal.h"
#include "fields/IntFieldVal.h"
#include "fields/TextFieldVal.h"
#include "fields/TimeOfDayFieldVal.h"

#include "ui/DateButton.h"
#include "ui/popups/CurrencyButton.h"

class CReg;

class CFieldMatchDataEditor : public CObject {
public:
    // pHost: the host dialog's context, the register whose field is edited.
    CFieldMatchDataEditor(void* pHost, CFieldMatchData* pData) : m_pHost(pHost), m_pData(pData) {}

    // Copy a condition into the working copy (nothing when given the working copy itself) and
    // back out.
    virtual void SetData(const CFieldMatchData& data) = 0;
    virtual void GetData(CFieldMatchData& data) const = 0;
    virtual BOOL BeforeInitDialog(CWnd* pDlg);
    // Sets up the editor's controls in the host.
    virtual BOOL OnInitDialog(CWnd* pDlg);
    // The host enables the controls itself; told whether the specific condition is chosen.
    virtual void EnableControls(CWnd* pDlg, BOOL bSpecific);
    // Exchanges the typed part; values are checked only while the specific condition is chosen.
    virtual void DoDataExchange(CDataExchange* pDX, BOOL bSpecific) = 0;
    // The host's window is going: popups of the editor close.
    virtual void OnDestroy(CWnd* pDlg);
    virtual UINT GetTemplateId() const = 0;
    // May reword one of the three condition buttons.
    virtual BOOL AdjustConditionCaption(int nConditionId, CString& caption);
    // Sees the host's messages first; TRUE with a result when it took one.
    virtual BOOL OnDialogMessage(CWnd* pDlg, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);

    CReg* GetReg() const { return static_cast<CReg*>(m_pHost); }
    CFieldMatchData& GetWorkingData() const { return *m_pData; }

protected:
    void* m_pHost;
    CFieldMatchData* m_pData;
};

class CFieldReplaceDataEditor : public CObject {
public:
    CFieldReplaceDataEditor(void* pHost, CFieldReplaceData* pData, BOOL bMayBeNotSet)
        : m_pHost(pHost), m_pData(pData), m_bMayBeNotSet(bMayBeNotSet)
    {}

    virtual void SetData(const CFieldReplaceData& data) = 0;
    virtual void GetData(CFieldReplaceData& data) const = 0;
    virtual BOOL BeforeInitDialog(CWnd* pDlg);
    virtual BOOL OnInitDialog(CWnd* pDlg);
    // The find value and the replacement are enabled separately.
    virtual void EnableControls(CWnd* pDlg, BOOL bFind, BOOL bReplacement);
    virtual void DoDataExchange(CDataExchange* pDX, BOOL bFind, BOOL bReplacement) = 0;
    virtual void OnDestroy(CWnd* pDlg);
    virtual UINT GetTemplateId() const = 0;
    virtual BOOL OnDialogMessage(CWnd* pDlg, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);

    CReg* GetReg() const { return static_cast<CReg*>(m_pHost); }
    CFieldReplaceData& GetWorkingData() const { return *m_pData; }
    // FALSE for a field that must be set (and for a flag without a "not set" state).
    BOOL MayBeNotSet() const { return m_bMayBeNotSet; }

protected:
    void* m_pHost;
    CFieldReplaceData* m_pData;
    BOOL m_bMayBeNotSet;
};

// The working copy of a kind's criterion, and copying it in and out.
template <class TData> class CFieldMatchDataEditorOf : public CFieldMatchDataEditor {
public:
    explicit CFieldMatchDataEditorOf(void* pHost) : CFieldMatchDataEditor(pHost, &m_data) {}
    void SetData(const CFieldMatchData& data) override
    {
        if (auto* p = dynamic_cast<const TData*>(&data); p && p != &m_data)
            m_data = *p;
    }
    void GetData(CFieldMatchData& data) const override
    {
        if (auto* p = dynamic_cast<TData*>(&data); p && p != &m_data)
            *p = m_data;
    }
    TData m_data;
};

template <class TData> class CFieldReplaceDataEditorOf : public CFieldReplaceDataEditor {
public:
    CFieldReplaceDataEditorOf(void* pHost, BOOL bMayBeNotSet) : CFieldReplaceDataEditor(pHost, &m_data, bMayBeNotSet) {}
    void SetData(const CFieldReplaceData& data) override
    {
        if (auto* p = dynamic_cast<const TData*>(&data); p && p != &m_data)
            m_data = *p;
    }
    void GetData(CFieldReplaceData& data) const override
    {
        if (auto* p = dynamic_cast<TData*>(&data); p && p != &m_data)
            *p = m_data;
    }
    TData m_data;
};

// ---- Flags (templates 488, 489) ---------------------------------------------------------------------

class CBOOLFieldMatchDataEditor : public CFieldMatchDataEditorOf<CBOOLFieldMatchData> {
public:
    using CFieldMatchDataEditorOf::CFieldMatchDataEditorOf;
    BOOL OnInitDialog(CWnd* pDlg) override;
    void DoDataExchange(CDataExchange* pDX, BOOL bSpecific) override;
    UINT GetTemplateId() const override;
    // A flag has two settings: its template's words ("Condition:", "Is either setting") stand.
    BOOL AdjustConditionCaption(int, CString&) override { return TRUE; }
};

class CBOOLFieldReplaceDataEditor : public CFieldReplaceDataEditorOf<CBOOLFieldReplaceData> {
public:
    using CFieldReplaceDataEditorOf::CFieldReplaceDataEditorOf;
    BOOL OnInitDialog(CWnd* pDlg) override;
    void EnableControls(CWnd* pDlg, BOOL bFind, BOOL bReplacement) override;
    void DoDataExchange(CDataExchange* pDX, BOOL bFind, BOOL bReplacement) override;
    UINT GetTemplateId() const override;
};

// ---- Whole numbers (589, 590) ------------------------------------------------------------------------

class CIntFieldMatchDataEditor : public CFieldMatchDataEditorOf<CIntFieldMatchData> {
public:
    using CFieldMatchDataEditorOf::CFieldMatchDataEditorOf;
    BOOL OnInitDialog(CWnd* pDlg) override;
    void DoDataExchange(CDataExchange* pDX, BOOL bSpecific) override;
    UINT GetTemplateId() const override;
};

class CIntFieldReplaceDataEditor : public CFieldReplaceDataEditorOf<CIntFieldReplaceData> {
public:
    using CFieldReplaceDataEditorOf::CFieldReplaceDataEditorOf;
    BOOL OnInitDialog(CWnd* pDlg) override;
    void EnableControls(CWnd* pDlg, BOOL bFind, BOOL bReplacement) override;
    void DoDataExchange(CDataExchange* pDX, BOOL bFind, BOOL bReplacement) override;
    UINT GetTemplateId() const override;
};

// ---- Texts (664, 665) -------------------------------------------------------------------------------

class CTextFieldMatchDataEditor : public CFieldMatchDataEditorOf<CTextFieldMatchData> {
public:
    using CFieldMatchDataEditorOf::CFieldMatchDataEditorOf;
    void DoDataExchange(CDataExchange* pDX, BOOL bSpecific) override;
    UINT GetTemplateId() const override;
};

class CTextFieldReplaceDataEditor : public CFieldReplaceDataEditorOf<CTextFieldReplaceData> {
public:
    // Posted to the host when a button that changes what is enabled is clicked.
    enum { WM_UPDATE_ENABLING = 0x041F };

    using CFieldReplaceDataEditorOf::CFieldReplaceDataEditorOf;
    void EnableControls(CWnd* pDlg, BOOL bFind, BOOL bReplacement) override;
    void DoDataExchange(CDataExchange* pDX, BOOL bFind, BOOL bReplacement) override;
    UINT GetTemplateId() const override;
    BOOL OnDialogMessage(CWnd* pDlg, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    int m_nEnabling = 0;  // set while the editor itself enables controls
};

// ---- Dates (509, 510) ------------------------------------------------------------------------------

class CDateFieldMatchDataEditor : public CFieldMatchDataEditorOf<CDateFieldMatchData> {
public:
    using CFieldMatchDataEditorOf::CFieldMatchDataEditorOf;
    void DoDataExchange(CDataExchange* pDX, BOOL bSpecific) override;
    void OnDestroy(CWnd* pDlg) override;
    UINT GetTemplateId() const override;

    CDateButton m_calendar;
};

class CDateFieldReplaceDataEditor : public CFieldReplaceDataEditorOf<CDateFieldReplaceData> {
public:
    using CFieldReplaceDataEditorOf::CFieldReplaceDataEditorOf;
    void EnableControls(CWnd* pDlg, BOOL bFind, BOOL bReplacement) override;
    void DoDataExchange(CDataExchange* pDX, BOOL bFind, BOOL bReplacement) override;
    void OnDestroy(CWnd* pDlg) override;
    UINT GetTemplateId() const override;

    CDateButton m_findCalendar;
    CDateButton m_replacementCalendar;
};

// ---- Amounts (506, 507) and times of day (675, 676) ---------------------------------------------------

class CCurrencyFieldMatchDataEditor : public CFieldMatchDataEditorOf<CCurrencyFieldMatchData> {
public:
    using CFieldMatchDataEditorOf::CFieldMatchDataEditorOf;
    void DoDataExchange(CDataExchange* pDX, BOOL bSpecific) override;
    void OnDestroy(CWnd* pDlg) override;
    UINT GetTemplateId() const override;

    CCurrencyButton m_calculator;
};

class CCurrencyFieldReplaceDataEditor : public CFieldReplaceDataEditorOf<CCurrencyFieldReplaceData> {
public:
    using CFieldReplaceDataEditorOf::CFieldReplaceDataEditorOf;
    void EnableControls(CWnd* pDlg, BOOL bFind, BOOL bReplacement) override;
    void DoDataExchange(CDataExchange* pDX, BOOL bFind, BOOL bReplacement) override;
    void OnDestroy(CWnd* pDlg) override;
    UINT GetTemplateId() const override;

    CCurrencyButton m_findCalculator;
    CCurrencyButton m_replacementCalculator;
};

class CTimeOfDayFieldMatchDataEditor : public CFieldMatchDataEditorOf<CTimeOfDayFieldMatchData> {
public:
    using CFieldMatchDataEditorOf::CFieldMatchDataEditorOf;
    void DoDataExchange(CDataExchange* pDX, BOOL bSpecific) override;
    UINT GetTemplateId() const override;
};

class CTimeOfDayFieldReplaceDataEditor : public CFieldReplaceDataEditorOf<CTimeOfDayFieldReplaceData> {
public:
    // Both times start as the current time of day.
    CTimeOfDayFieldReplaceDataEditor(void* pHost, BOOL bMayBeNotSet);
    void EnableControls(CWnd* pDlg, BOOL bFind, BOOL bReplacement) override;
    void DoDataExchange(CDataExchange* pDX, BOOL bFind, BOOL bReplacement) override;
    UINT GetTemplateId() const override;
};

CFieldMatchDataEditor* NewMoneyAndTimeMatchDataEditor(const CFieldMatchData& data, void* pHost);
CFieldReplaceDataEditor* NewMoneyAndTimeReplaceDataEditor(const CFieldReplaceData& data, void* pHost,
                                                          BOOL bMayBeNotSet);

// A new editor of the criterion's kind with the criterion as its working copy; null for a
// kind without one.
CFieldMatchDataEditor* NewKindMatchDataEditor(const CFieldMatchData& data, void* pHost);
CFieldReplaceDataEditor* NewKindReplaceDataEditor(const CFieldReplaceData& data, void* pHost, EField field);

// The replace editor of a link picks records from record lists, which live with the registers'
// windows: they install its maker at start-up. Without it a link has no replace editor.
class CRefFieldReplaceData;
using RefReplaceEditorMaker = CFieldReplaceDataEditor* (*)(const CRefFieldReplaceData& data, void* pHost,
                                                           BOOL bMayBeNotSet);
void SetRefReplaceEditorMaker(RefReplaceEditorMaker maker);
// Attaches the calendar button that follows the date edit, once.
void AttachDateButtonAfter(CDataExchange* pDX, int nIDEdit, CDateButton& button);
// Enables every operator button of a group of six.
void EnableOperatorButtons(CWnd* pDlg, int nFirstId, BOOL bEnable);
