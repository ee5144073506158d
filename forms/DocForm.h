#pragma once
// A document form: page settings and an ordered list of boxes laid out in repeated passes
// on a stack of equal pages, stored as one form-definition string.
#include "platform/base/String.h"
#include "platform/base/Types.h"

#include "database/FormTemplate.h"

#include "forms/Box.h"
#include "forms/DocFormData.h"

#include <memory>
#include <unordered_map>
#include <vector>

class CDC;
class CReg;

class CDocForm : public CForm, public CBoxLayoutHost {
    DECLARE_DYNCREATE(CDocForm)
public:
    CDocForm() { ResetContents(); }
    CDocForm(const CDocForm& other);
    CDocForm& operator=(const CDocForm&) = delete;

    // ---- configuration object ----
    CConfigObject* Clone() const override { return new CDocForm(*this); }
    BOOL IsEqual(const CCloneableObject& other) const override;
    void Reset() override { ResetContents(); }
    CString SaveToString() const override;
    BOOL LoadFromString(const CString& text) override;
    int GetFormType() const override { return FORMTYPE_DOCUMENT; }
    BOOL SetPrinterPaperName(const CString& name) override
    {
        m_data.SetPrinterConfigName(name);
        return TRUE;
    }
    // The properties dialogs come with the form windows, which install them here; until then
    // there is nothing to edit.
    BOOL EditFormProperties(CWnd* pParent, const CString& caption, CReg* pReg, BOOL bForForm, LPARAM lFlags) override;
    using PropertiesEditor = BOOL (*)(CDocForm& form, CWnd* pParent, const CString& caption, CReg* pReg, BOOL bForForm,
                                      LPARAM lFlags);
    static PropertiesEditor& PropertiesEditorHook();

    void CopyFrom(const CDocForm& other);
    void ResetContents();
    void ResetLayoutState();

    // ---- boxes ----
    int AddBox(std::unique_ptr<CBox> box);
    BOOL DeleteBox(const CBox* box);
    CBox* FindBox(LPCTSTR name, int* pIndex = nullptr) const;
    int FindBoxIndexById(int id) const;
    CBox* FindBoxById(int id, int* pIndex) const;
    void MakeBoxNamesUnique();
    // The box named "Text" (a simple text box in the forms the templates make): its text with
    // ~terms~ expanded, and its first layout option (tidy). Nothing without such a box.
    CBox* FindTextBox() const { return FindBox("Text"); }
    void SetTextBoxText(LPCTSTR text);
    void SetTextBoxFlag();
    void BuildIdIndex();
    void DropIdIndex();
    int GetBoxCount() const { return int(m_boxes.size()); }
    // The view option of the first box, in box order, that offers one; FALSE when none does.
    BOOL GetViewOptions(CBoxViewOption& option, const CRegDoc* pDoc) const;
    // Gives a chosen option to every box.
    void SetViewOption(const CString& name, int value, const CRegDoc* pDoc) const;
    CBox* GetBox(int i) const { return m_boxes[size_t(i)].get(); }
    int GetNextBoxId() const { return m_nextId; }

    // ---- records, layout, drawing ----
    void BindRecord(CReg* pReg, DWORD entry);
    // Empty when every box can be placed, else the message naming the first that cannot.
    CString CheckLayout();
    BOOL Layout(CReg* pReg, CDC* pDC, int pageWidth, int pageHeight, BOOL noRecord);
    void DrawPageBorder(CDC* pDC, POINT origin, const RECT& target, const RECT& clip) const;

    // ---- what the boxes' layout steps see ----
    int GetLayoutPPIX() const override { return m_ppiX; }
    int GetLayoutPPIY() const override { return m_ppiY; }
    int GetPrintableWidth() const override { return m_printableWidth; }
    int GetPrintableHeight() const override { return m_printableHeight; }
    int GetLeftMargin() const override { return m_border.left; }
    int GetTopMargin() const override { return m_border.top; }
    int GetBottomMargin() const override { return m_border.bottom; }
    int GetPageHeight() const override { return m_pageHeight; }
    const CBox* FindBoxById(int id) const override { return FindBoxById(id, nullptr); }
    // The text styles of the register's database that the last layout was given, so that boxes
    // typeset their named styles as the database defines them.
    const CMapStringToString* GetTextStyles() const override { return m_pTextStyles; }

    int GetPageCount() const { return m_pageCount; }
    // The width and height the last layout was given (the printer's printable area).
    int GetPageWidth() const { return m_pageWidth; }
    BOOL IsLayoutValid() const { return m_layoutValid; }

    CDocFormData m_data;
    int m_reserved = 0;
    CString m_watermarkFile;

private:
    // One run of passes; TRUE when every box resolved. test: dependency test only.
    BOOL RunPasses(bool test, CReg* pReg, CDC* pDC, UINT flags);
    // The first box whose position or size names a box id that is not in the form.
    bool HasMissingReference() const;

    std::vector<std::unique_ptr<CBox>> m_boxes;
    int m_nextId = 1;
    std::unordered_map<int, int> m_idIndex;
    bool m_idIndexCurrent = false;

    int m_ppiX = 0, m_ppiY = 0;
    int m_pageWidth = 0, m_pageHeight = 0;
    RECT m_border{};
    int m_printableWidth = 0, m_printableHeight = 0;
    int m_maxRight = 0, m_maxBottom = 0;
    int m_pageCount = 0;
    BOOL m_layoutValid = FALSE;
    const CMapStringToString* m_pTextStyles = nullptr;
};
