// What every record dialog, sheet and page shares: the record being edited, the fields it
// shows, and one family of typed operations per kind of control. A dialog or page lists its
// fields as one binding table, a row per control (BindFields, below): the record pages and
// dialogs run the rows' "shown" operations before their base initialisation, the "label"
// operations after it, and the exchanges in DoDataExchange. The operations apply the common
// rules: help tips from the field table, labels of the fields the user may rename, an empty
// entry making a field not set, number limits and the program's messages.
//
// The modal part (a copy of the record taken before the dialog runs, the record put back on
// Cancel, the changed flag and the stamps on OK) is run by CEntDlg and CEntSheet.
#pragma once

#include "platform/base/Array.h"
#include "platform/base/String.h"
#include "platform/window/Dialog.h"

#include "foundation/DateYMD.h"

#include "database/DropDownValueSource.h"
#include "database/FieldIds.h"
#include "fields/EntryNo.h"
#include "fields/FieldArray.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

class CBrowseFileButton;
class CConfigObjectMapMgr;
class CConfigObjectRefCtrls;
class CCurrencyButton;
class CDateButton;
class CDC;
class CEnt;
class CEntConfig;
class CFieldValArray;
class CImageWnd;
class CMyComboBox;
class CMyEdit;
class CMyEditWithImagePreview;
class CMyToolTipCtrl;
class CReg;
class CRefCtrls;
class CRegDoc;

// Where a field's label goes: into the control itself (check boxes), into the window before
// it, or into the window after it.
enum EEntLabelPlace : int {
    entLabelOnControl = 0,
    entLabelBefore = 1,
    entLabelAfter = 4,
};

// The file dialog and the checks of a field that holds a file name.
struct CEntFileNameOptions {
    int nFileKind = 23;         // FILEKIND_ALL
    DWORD dwDialogFlags = 0x4;  // OFN_HIDEREADONLY
    CString strTitle;
    CString strHint;
    UINT nCheckFlags = 0;  // DDVFN_* of ui/BrowseFile.h
};

// One entry of a combo box filled from item objects: its text, picture and data.
struct CEntComboItem {
    CString strText;
    int nImage = -1;
    DWORD_PTR dwData = 0;
};
using CEntComboItems = CArray<CEntComboItem, const CEntComboItem&>;

// What a link group is created with besides its control and register.
struct CRefCtrlsOptions {
    DWORD dwStyle = 0x3;  // CRefCtrls::EStyle: details and new buttons usable
    const CFieldValArray* pPreset = nullptr;
    DWORD dwDialogFlags = 0;
    CString strPlaceholder;  // empty: "Click here to select"
    CString strListIndex;
    CString strPreferredIndex;
};

// ---- The binding table ------------------------------------------------------------------------------
class CEntDlgOrPageMixin;
struct CEntBinding;

// A kind of control a row of a binding table binds its field to: the operations the table runs
// for its rows, each a family of the typed operations of CEntDlgOrPageMixin (numbered as there)
// given the options the kind reads. A kind is one such row (the program's are defined in
// EntDlgOrPageMixinTable.cpp); a new kind of control is one more, and the mixin runs it as it
// runs the others.
struct CEntControl {
    // Before the window's base initialisation: the control is set up to show the field.
    void (*show)(CEntDlgOrPageMixin& mixin, CWnd* pDlg, const CEntBinding& row);
    // After it: the field's label and the control's layout (not for rows with bOwnLabel).
    void (*label)(CEntDlgOrPageMixin& mixin, CWnd* pDlg, const CEntBinding& row);
    // The field loaded into the control, or stored from it when pDX->m_bSaveAndValidate.
    void (*exchange)(CEntDlgOrPageMixin& mixin, CDataExchange* pDX, const CEntBinding& row);
    // The row's options.second is a field the control shows too.
    bool bSecondField = false;
};

// The program's kinds of control and the options each reads.
// 2-4: an edit (pEdit: subclassed, completing the database's words; pszDefault).
extern const CEntControl entText;
// 5-7: an edit whose whole text is selected on entry (pEdit, pszDefault).
extern const CEntControl entSelectedText;
// 8-10: a file name with its browse button (pBrowse, file).
extern const CEntControl entFileName;
// 11-13: a picture file (pBrowse, pszHint, pPreviewEdit, ppPreview).
extern const CEntControl entPictureFile;
// 14-21: a combo box (pCombo, items, pszDefault).
extern const CEntControl entCombo;
// 22-24: a whole number with its spin button (nMin, nMax).
extern const CEntControl entNumber;
// 25-27: a check box.
extern const CEntControl entCheck;
// 28-30: a radio group.
extern const CEntControl entRadio;
// 31-33: two yes/no fields as one radio group (second).
extern const CEntControl entPairRadio;
// 34-36: a date with its calendar button (pCalendar, pszTip).
extern const CEntControl entDate;
// 37-39: a time of day (pszTip).
extern const CEntControl entTimeOfDay;
// 40-42: an amount with its calculator button (pCalculator, pszTip).
extern const CEntControl entCurrency;
// 43-45: a link group (pGroup, link, pszTip).
extern const CEntControl entRef;

// What a row's kind of control takes besides its control id and field; each kind reads only
// the options its comment names, and every row may have the last three.
struct CEntBindingOptions {
    CMyEdit* pEdit = nullptr;
    LPCTSTR pszDefault = nullptr;  // the text that stands for "not set"
    // Added to the field's help tip (dates, times, amounts); a link group's buttons' tip suffix.
    LPCTSTR pszTip = nullptr;
    CDateButton* pCalendar = nullptr;
    CCurrencyButton* pCalculator = nullptr;
    CMyComboBox* pCombo = nullptr;
    // The combo box's entries, asked for each time the box is loaded (a database's list may
    // change while the window is open); none when not given.
    std::function<void(CStringArray&)> items = {};
    CRefCtrls* pGroup = nullptr;
    CRefCtrlsOptions link = {};
    CBrowseFileButton* pBrowse = nullptr;
    CEntFileNameOptions file = {};
    LPCTSTR pszHint = nullptr;
    CMyEditWithImagePreview* pPreviewEdit = nullptr;
    // The preview window, made by the page before its base initialisation.
    CImageWnd* const* ppPreview = nullptr;
    int nMin = 0;
    int nMax = 0;
    EField second = FIELD_NONE;
    // Shown, never stored: the program keeps the field.
    BOOL bShowOnly = FALSE;
    // The window's own label and button texts stay: the row has no label operation.
    BOOL bOwnLabel = FALSE;
    // After the row's exchange: a check that may refuse it (pDX->Fail()); the rows after it are
    // then not exchanged.
    std::function<void(CDataExchange*)> then = {};
};

// One row of a binding table: a control, its field, its kind and the kind's options.
struct CEntBinding {
    int nIDC;
    EField field;
    std::reference_wrapper<const CEntControl> kind;
    CEntBindingOptions options = {};
};

class CEntDlgOrPageMixin {
public:
    // Message a link group posts to its dialog when its link changes outside an exchange:
    // wParam the select button's id, lParam the new entry number.
    enum { WM_REF_CHANGED = 0x410 };
    // Posted by a window that only shows its record as it starts, so that the pass that makes
    // it show only comes after all of its set-up (the record kinds' own, after the base's).
    static constexpr UINT WM_SHOW_READ_ONLY = 0x8000 + 0x3F1;

    explicit CEntDlgOrPageMixin(CEnt* pEnt);
    // 1. Deletes the saved copy.
    virtual ~CEntDlgOrPageMixin();
    CEntDlgOrPageMixin(const CEntDlgOrPageMixin&) = delete;
    CEntDlgOrPageMixin& operator=(const CEntDlgOrPageMixin&) = delete;

    // ---- Text (2-4) ----------------------------------------------------------------------------
    virtual void MarkTextFieldShown(CWnd* pDlg, int nIDC, EField field, CMyEdit* pEdit = nullptr,
                                    LPCTSTR pszDefault = nullptr);
    virtual void SetTextFieldLabel(CWnd* pDlg, int nIDC, EField field, CMyEdit* pEdit = nullptr,
                                   LPCTSTR pszDefault = nullptr);
    virtual void DDX_EntText(CDataExchange* pDX, int nIDC, EField field, CMyEdit* pEdit = nullptr,
                             LPCTSTR pszDefault = nullptr);
    // ---- Text whose whole text is selected on entry (5-7) --------------------------------------
    virtual void MarkSelectedTextFieldShown(CWnd* pDlg, int nIDC, EField field, CMyEdit* pEdit = nullptr,
                                            LPCTSTR pszDefault = nullptr);
    virtual void SetSelectedTextFieldLabel(CWnd* pDlg, int nIDC, EField field, CMyEdit* pEdit = nullptr,
                                           LPCTSTR pszDefault = nullptr);
    virtual void DDX_EntSelectedText(CDataExchange* pDX, int nIDC, EField field, CMyEdit* pEdit = nullptr,
                                     LPCTSTR pszDefault = nullptr);
    // ---- File name with a browse button (8-10) --------------------------------------------------
    virtual void MarkFileNameFieldShown(CWnd* pDlg, int nIDC, EField field, CBrowseFileButton* pButton,
                                        const CEntFileNameOptions& options);
    virtual void SetFileNameFieldLabel(CWnd* pDlg, int nIDC, EField field, CBrowseFileButton* pButton,
                                       const CEntFileNameOptions& options);
    virtual void DDX_EntFileName(CDataExchange* pDX, int nIDC, EField field, CBrowseFileButton* pButton,
                                 const CEntFileNameOptions& options);
    // ---- Picture file with a browse button and an optional preview (11-13) --------------------
    virtual void MarkPictureFileFieldShown(CWnd* pDlg, int nIDC, EField field, CBrowseFileButton* pButton,
                                           LPCTSTR pszHint, CMyEditWithImagePreview* pPreviewEdit);
    virtual void SetPictureFileFieldLabel(CWnd* pDlg, int nIDC, EField field, CBrowseFileButton* pButton,
                                          LPCTSTR pszHint, CMyEditWithImagePreview* pPreviewEdit);
    virtual void DDX_EntPictureFile(CDataExchange* pDX, int nIDC, EField field, CBrowseFileButton* pButton,
                                    LPCTSTR pszHint, CMyEditWithImagePreview* pPreviewEdit, CImageWnd* pPreview);
    // ---- Combo boxes (14-21) --------------------------------------------------------------------
    virtual void MarkComboFieldShown(CWnd* pDlg, int nIDC, EField field);
    virtual void SetComboFieldLabel(CWnd* pDlg, int nIDC, EField field);
    // A non-zero bOwnItems (the selected-item argument) makes the box keep its own items
    // (with pictures) before it is filled.
    virtual void DDX_EntCombo(CDataExchange* pDX, int nIDC, EField field, CMyComboBox* pCombo,
                              const CEntComboItems& items, BOOL bOwnItems, LPCTSTR pszDefault = nullptr);
    virtual void DDX_EntCombo(CDataExchange* pDX, int nIDC, EField field, CMyComboBox* pCombo,
                              const CStringArray& strings, BOOL bOwnItems, LPCTSTR pszDefault = nullptr);
    virtual void DDX_EntCombo(CDataExchange* pDX, int nIDC, EField field, CMyComboBox* pCombo,
                              const CDropDownValueSource* pLookup, LPCTSTR pszDefault = nullptr);
    virtual void RefillComboItems(EField field, CMyComboBox* pCombo, const CEntComboItems& items, BOOL bOwnItems);
    virtual void RefillComboItems(EField field, CMyComboBox* pCombo, const CStringArray& strings, BOOL bOwnItems);
    virtual void RefillComboItems(EField field, CMyComboBox* pCombo, const CDropDownValueSource* pLookup);
    // ---- Whole numbers in an edit with a spin button (22-24) -------------------------------------
    virtual void MarkNumberFieldShown(CWnd* pDlg, int nIDC, EField field, int nMin, int nMax);
    virtual void SetNumberFieldLabel(CWnd* pDlg, int nIDC, EField field, int nMin, int nMax);
    virtual void DDX_EntNumber(CDataExchange* pDX, int nIDC, EField field, int nMin, int nMax);
    // ---- Yes/no as a check box (25-27) ----------------------------------------------------------
    virtual void MarkCheckFieldShown(CWnd* pDlg, int nIDC, EField field);
    virtual void SetCheckFieldLabel(CWnd* pDlg, int nIDC, EField field);
    virtual void DDX_EntCheck(CDataExchange* pDX, int nIDC, EField field);
    // ---- Yes/no as a radio group: no, yes and, with a third button, not set (28-30) -------------
    virtual void MarkRadioFieldShown(CWnd* pDlg, int nIDC, EField field);
    virtual void SetRadioFieldLabel(CWnd* pDlg, int nIDC, EField field);
    virtual void DDX_EntRadio(CDataExchange* pDX, int nIDC, EField field);
    // ---- Two yes/no fields as one group of four or five radio buttons (31-33) --------------------
    virtual void MarkPairRadioFieldShown(CWnd* pDlg, int nIDC, EField first, EField second);
    virtual void SetPairRadioFieldLabel(CWnd* pDlg, int nIDC, EField first, EField second);
    virtual void DDX_EntPairRadio(CDataExchange* pDX, int nIDC, EField first, EField second);
    // ---- Dates with a calendar button (34-36) ----------------------------------------------------
    virtual void MarkDateFieldShown(CWnd* pDlg, int nIDC, EField field, CDateButton* pButton,
                                    LPCTSTR pszExtraTip = nullptr);
    virtual void SetDateFieldLabel(CWnd* pDlg, int nIDC, EField field, CDateButton* pButton,
                                   LPCTSTR pszExtraTip = nullptr);
    virtual void DDX_EntDate(CDataExchange* pDX, int nIDC, EField field, CDateButton* pButton,
                             LPCTSTR pszExtraTip = nullptr);
    // ---- Times of day (37-39) --------------------------------------------------------------------
    virtual void MarkTimeOfDayFieldShown(CWnd* pDlg, int nIDC, EField field, LPCTSTR pszExtraTip = nullptr);
    virtual void SetTimeOfDayFieldLabel(CWnd* pDlg, int nIDC, EField field, LPCTSTR pszExtraTip = nullptr);
    virtual void DDX_EntTimeOfDay(CDataExchange* pDX, int nIDC, EField field, LPCTSTR pszExtraTip = nullptr);
    // ---- Amounts with a calculator button (40-42) ------------------------------------------------
    virtual void MarkCurrencyFieldShown(CWnd* pDlg, int nIDC, EField field, CCurrencyButton* pButton,
                                        LPCTSTR pszExtraTip = nullptr);
    virtual void SetCurrencyFieldLabel(CWnd* pDlg, int nIDC, EField field, CCurrencyButton* pButton,
                                       LPCTSTR pszExtraTip = nullptr);
    virtual void DDX_EntCurrency(CDataExchange* pDX, int nIDC, EField field, CCurrencyButton* pButton,
                                 LPCTSTR pszExtraTip = nullptr);
    // ---- Links to other records (43-45) ----------------------------------------------------------
    // Creates the link group on the dialog and keeps it among the mixin's groups.
    virtual void InitRefCtrlsShown(CWnd* pDlg, int nIDC, EField field, CRefCtrls* pGroup,
                                   const CRefCtrlsOptions& options);
    // The label before the group, then its layout.
    virtual void InitRefCtrlsLabel(CWnd* pDlg, int nIDC, EField field, CRefCtrls* pGroup,
                                   const CRefCtrlsOptions& options);
    virtual void DDX_EntRef(CDataExchange* pDX, int nIDC, EField field, CRefCtrls* pGroup);

    // A text field exchanged through the name exchange of a list of configurable objects (the
    // contact pages' address and telephone formats): the list's fixed names with its own.
    // Flag bit 0 is added when no default text is given.
    void DDX_TextFieldCtrl(CConfigObjectMapMgr* pList, CDataExchange* pDX, int nIDC, EField field, DWORD dwOption1,
                           DWORD dwOption2, CConfigObjectRefCtrls* pControl, CRegDoc* pDoc, LPCTSTR pszDefault,
                           DWORD dwFlags);

    // ---- The binding table ------------------------------------------------------------------------
    // Adds rows (usually in the constructor), in the order of the exchange; each row's field
    // (and a pair's second) becomes one the page declares as its own.
    void BindFields(std::initializer_list<CEntBinding> rows);
    void BindField(CEntBinding row);
    const std::vector<CEntBinding>& GetBindings() const { return m_bindings; }
    // Each row's "shown" operation (before the base initialisation), its label operation
    // (after it) and its exchange followed by its check, in the table's order. CEntPage and
    // CEntDlg call them; a page calls LabelBoundFields again when the field names change.
    void ShowBoundFields(CWnd* pDlg);
    void LabelBoundFields(CWnd* pDlg);
    void DDX_BoundFields(CDataExchange* pDX);
    // The exchange of the row of that control alone (a page showing again a value that may have
    // changed while it was hidden).
    void DDX_BoundField(CDataExchange* pDX, int nIDC);

    // ---- The modal run (CEntDlg, CEntSheet) -----------------------------------------------------
    // Before the modal loop: the saved copy, the changed flag cleared, the stamps remembered.
    void BeginEdit();
    // After it: OK works out the changed flag and sets the stamps; anything else puts every
    // field back as it was when the dialog opened.
    void EndEdit(INT_PTR nResult);
    // The record checks of OK (required, unique, then duplicate fields): the message, or empty.
    // The lists receive the missing fields and the field of a duplicate.
    CString CheckEnt(CFieldArray* pMissing, EField* pDupField);

    // ---- Members ---------------------------------------------------------------------------------
    CEnt* GetEnt() const { return m_pEnt; }
    CReg* GetReg() const;
    const CEntConfig* GetConfig() const;
    BOOL IsNew() const { return m_bNew; }
    BOOL IsChanged() const { return m_bChanged; }
    const CFieldBitSet& GetShownFields() const { return m_shownFields; }
    const CFieldBitSet& GetPageFields() const { return m_pageFields; }
    void DeclarePageField(EField field) { m_pageFields.SetField(field); }
    const CArray<CRefCtrls*, CRefCtrls*>& GetRefCtrls() const { return m_refCtrls; }
    // The fields whose names the user may change, and the flags with a "not set" state.
    BOOL IsRenameableField(EField field) const;
    BOOL IsThreeStateField(EField field) const;

    // A window that only shows its record (a damaged record's, or one opened read-only): the
    // controls as ShowControlsReadOnly leaves them, the link groups' buttons greyed. Run again
    // after anything that sets the controls' states.
    void ShowReadOnly(CWnd* pDlg);
    BOOL IsReadOnly() const { return m_bReadOnly; }

    // Link groups: the first non-empty tip of a control; their button states; their frames and
    // connectors.
    CString GetRefCtrlsTip(UINT nID) const;
    void UpdateRefCtrlsButtonStates();
    void PaintRefCtrls(CDC* pDC);

    CFieldBitSet m_shownFields;
    CFieldBitSet m_pageFields;
    BOOL m_bNew = FALSE;
    CEnt* m_pEnt;
    std::unique_ptr<CEnt> m_pSavedEnt;
    CArray<CRefCtrls*, CRefCtrls*> m_refCtrls;
    std::vector<CEntBinding> m_bindings;
    UINT m_nEntIconId = 0;
    CFieldArray m_tippedFields;
    BOOL m_bChanged = FALSE;
    // Set before the window is shown (CEntDlgRunner's request); a sheet's pages take it from
    // their sheet.
    BOOL m_bReadOnly = FALSE;
    BOOL m_bAutoCreatedStamp = FALSE;
    BOOL m_bAutoUpdatedStamp = FALSE;
    CDateYMD m_savedCreatedDate;
    int m_nSavedCreatedTime = -1;
    CDateYMD m_savedUpdatedDate;
    int m_nSavedUpdatedTime = -1;

protected:
    // One row's exchange, then its check.
    void ExchangeBoundRow(CDataExchange* pDX, const CEntBinding& row);
    // The field's help tip on the control, the first time the field is exchanged with tips.
    void AddFieldTip(CDataExchange* pDX, int nIDC, EField field, LPCTSTR pszExtraTip = nullptr);
    // The field's long label into its label window, for a field the user may rename.
    void ApplyFieldLabel(CWnd* pDlg, int nIDC, EField field, int nPlace);
    BOOL IsFieldNull(EField field) const;
    // The text exchange shared by the text and combo kinds: loading shows the text or the
    // default, saving stores it (the default and an empty text making the field not set).
    void LoadFieldText(EField field, LPCTSTR pszDefault, CString& text) const;
    void StoreFieldText(EField field, LPCTSTR pszDefault, const CString& text);
    void DoTextExchange(CDataExchange* pDX, int nIDC, EField field, CMyEdit* pEdit, LPCTSTR pszDefault);
    void DoFileNameExchange(CDataExchange* pDX, int nIDC, EField field, CBrowseFileButton* pButton,
                            const CEntFileNameOptions& options);
    // Tip and control of a combo field; TRUE when the combo is being loaded and has no items yet.
    BOOL AttachCombo(CDataExchange* pDX, int nIDC, EField field, CMyComboBox* pCombo, BOOL bOwnItems);
    void DoComboExchange(CDataExchange* pDX, int nIDC, EField field, CMyComboBox* pCombo, LPCTSTR pszDefault);
};

// Every box of the dialog or page shows its value and takes no typing, and every control that
// would change a value (choices, check boxes, buttons, spin buttons) is greyed; lists and trees
// stay, to be scrolled.
void ShowControlsReadOnly(CWnd* pDlg);

// The spin range that a number field's edit can take: at most 32767 up, -32767 down and a
// span of at most 32766 (the minimum raised to -16383 first, then the maximum lowered).
void LimitSpinRange(int& nMin, int& nMax);
// Runs of spaces become one space.
CString CoalesceSpaces(const CString& text);
