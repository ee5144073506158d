#pragma once
// The base of the text-area boxes whose texts are built from their own settings (the details,
// logo and picture boxes): built again for each record and each layout, and shown as built
// while no record is bound.
#include "forms/TextBoxes.h"

class CBuiltTextAreaBox : public CTextAreaBox {
public:
    SIZE LayoutContents(void* context, const CBoxLayoutHost& form, CDC* pDC, int contentWidth, int height,
                        int roomOnPage, int printableHeight) override;
    void SetRecord(CReg* pReg, DWORD entry) override;

    // The texts before the record's field tokens are expanded.
    virtual void BuildTextArea(CTextArea& area) const = 0;

protected:
    CBuiltTextAreaBox() = default;
    CBuiltTextAreaBox(const CBuiltTextAreaBox&) = default;

    // TRUE: under a height limit the texts take the whole of it.
    virtual BOOL FillsHeight() const { return FALSE; }
};
