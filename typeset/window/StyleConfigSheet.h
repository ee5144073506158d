// The details style sheet: the options of one catalogue ticked group by group ("Options"),
// and the selected fields in print order with their labels, empty handling and positions
// ("Advanced"); the style button that describes a style and opens the sheet on a copy; and
// the exchange of a style with that button.
#pragma once

#include "platform/window/CommonControls.h"
#include "platform/window/Controls.h"

#include "foundation/StyleSpec.h"

#include "ui/MyPropertySheet.h"
#include "ui/controls/MyButton.h"

#include <vector>

class CRegDoc;
class CStyleConfigSheet;

// Output kinds of the sheet: options flagged for the kind are not offered.
enum : int { STYLE_OUTPUT_DOCUMENT = 0, STYLE_OUTPUT_TEXT = 1, STYLE_OUTPUT_HTML = 2 };

// A one-line description of a style: the names of its selected fields, or "No details".
CString DescribeStyleSpec(const CStyleSpec& spec, CStyleConfigInfo& info);

class CStyleOptionsPage : public CMyPropertyPage {
public:
    explicit CStyleOptionsPage(CStyleConfigSheet& sheet);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    CTreeCtrl* GetTree() const;
    // The tree item of an option number (null when it is not offered).
    HTREEITEM FindItem(int nOption) const;
    void ShowHint(HTREEITEM hItem);

private:
    CStyleConfigSheet& m_sheet;
};

class CStyleAdvancedPage : public CMyPropertyPage {
public:
    explicit CStyleAdvancedPage(CStyleConfigSheet& sheet);
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // The selected fields, in the order they are printed.
    struct CField {
        int option;
        CString name;
        CStyleFieldCustomisation c;
    };
    std::vector<CField> m_fields;
    BOOL m_bVisited = FALSE;

    // Fills the list from the sheet's style.
    void Rebuild();
    void ShowField(int i);
    void StoreField(int i);
    void Move(int delta);

private:
    CStyleConfigSheet& m_sheet;
    int m_nShown = -1;
};

class CStyleConfigSheet : public CMyPropertySheet {
public:
    CStyleConfigSheet(CWnd* pParent, const CStyleSpec& spec, CStyleConfigInfo& info, int nOutputKind,
                      BOOL bAllowPositions, CRegDoc* pDoc = nullptr, LPCTSTR caption = "Configure Details");

    // Whether the option is offered for the sheet's output kind.
    BOOL IsOffered(int i) const;

    CStyleSpec m_spec;  // the working copy; the result after OK
    CStyleConfigInfo& m_info;
    int m_nOutputKind;
    BOOL m_bAllowPositions;
    CRegDoc* m_pDoc;
    CStyleOptionsPage m_options;
    CStyleAdvancedPage m_advanced;
};

// The button after a style's description control: shows the description there and opens
// the sheet on a copy of its style when clicked.
class CStyleConfigButton : public CMyButton, public CMyButtonClickHandler {
public:
    // Binds to the button window and its description control (the window before it).
    BOOL Attach(HWND hButton, LPCTSTR hint, CStyleConfigInfo* pInfo, int nOutputKind, CRegDoc* pDoc);
    void SetStyleSpec(const CStyleSpec& spec);
    const CStyleSpec& GetStyleSpec() const { return m_spec; }
    // The description control's text.
    virtual void RefreshDescription();
    // The click: the sheet on a copy, taken over on OK. Derived buttons do otherwise.
    virtual void OnConfigure();
    // How the sheet runs; tests replace it. The default runs it modally.
    static INT_PTR (*s_runSheet)(CStyleConfigSheet& sheet);

    BOOL OnClick(CMyButton* pButton) override;

    CStyleSpec m_spec;
    CStyleConfigInfo* m_pInfo = nullptr;
    int m_nOutputKind = STYLE_OUTPUT_DOCUMENT;
    BOOL m_bAllowPositions = FALSE;
    CRegDoc* m_pDoc = nullptr;
    CString m_strHint;
};

// Attaches the button to the window after the control, once.
void DDX_StyleConfigButton(CDataExchange* pDX, int nIDC, CStyleConfigButton& button, LPCTSTR hint,
                           CStyleConfigInfo& info, int nOutputKind, CRegDoc* pDoc);
// Exchanges the style with the button after the control.
void DDX_StyleSpec(CDataExchange* pDX, int nIDC, CStyleSpec& spec);
