#pragma once
// The text-carrying boxes: the text-area box base (nine expanded texts typeset and drawn
// by compass position), the text box (a whole text area) and the simple text box (one text).
#include "forms/Box.h"
#include "typeset/TextArea.h"
#include "typeset/TextBoxData.h"

class CTextAreaBox : public CBox {
public:
    CTextAreaBox() = default;
    CTextAreaBox(const CTextAreaBox& other);

    void Reset() override;
    void ResetLayout() override;
    void Draw(void* context, CDC* pDC, int offsetX, int offsetY, const RECT& content, const RECT& clip, UINT flags,
              LPARAM value1, LPARAM value2) override;

    // The area's nine texts, their field tokens expanded for the record when a register is
    // given and the entry is "no record" or a record of it.
    void SetText(CReg* pReg, DWORD entry, const CTextArea& area);
    // With fixedHeight, a height limit is the measured height itself. A box that spans pages
    // gives the room left on its first page and the printable height: a line that would cross a
    // page's end starts the next page whole.
    SIZE MeasureText(const CBoxLayoutHost& form, CDC* pDC, int width, int height, const CTextArea& area,
                     UINT typesetFlags, BOOL fixedHeight = FALSE, int room = 0, int printableHeight = 0);

    const CTextArea& GetExpanded() const { return m_expanded; }

protected:
    CTextArea m_expanded;
    CTextAreaLayout m_layout;
};

class CTextBox : public CTextAreaBox {
    DECLARE_DYNAMIC(CTextBox)
public:
    CTextBox() { Reset(); }
    CTextBox(const CTextBox& other) = default;

    CCloneableObject* Clone() const override { return new CTextBox(*this); }
    BOOL IsEqual(const CCloneableObject& other) const override;
    void Reset() override;
    CString SaveToString() const override;
    BOOL LoadFromString(LPCTSTR text) override;
    SIZE LayoutContents(void* context, const CBoxLayoutHost& form, CDC* pDC, int contentWidth, int height,
                        int roomOnPage, int printableHeight) override;
    void SetRecord(CReg* pReg, DWORD entry) override { SetText(pReg, entry, m_textData.m_area); }
    char GetKindLetter() const override { return 't'; }

    CTextBoxData m_textData;
};

class CSimpleTextBox : public CTextAreaBox {
    DECLARE_DYNAMIC(CSimpleTextBox)
public:
    explicit CSimpleTextBox(LPCTSTR name = nullptr);
    CSimpleTextBox(const CSimpleTextBox& other) = default;

    CCloneableObject* Clone() const override { return new CSimpleTextBox(*this); }
    BOOL IsEqual(const CCloneableObject& other) const override;
    void Reset() override;
    CString SaveToString() const override;
    BOOL LoadFromString(LPCTSTR text) override;
    SIZE LayoutContents(void* context, const CBoxLayoutHost& form, CDC* pDC, int contentWidth, int height,
                        int roomOnPage, int printableHeight) override;
    void SetRecord(CReg* pReg, DWORD entry) override;
    char GetKindLetter() const override { return 's'; }

    CSimpleTextBoxData m_simpleData;
};

// Makes the factory know the text and simple text boxes.
void RegisterTextBoxKinds();
